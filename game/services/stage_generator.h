#pragma once
// What the game flow needs of the stage generator and of the stage it builds: the clear and loss
// rules, the stage's plugs and sockets (for skins and the tutorial), and the remote stage pattern.
// The generator is a component on the stage facade's object.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace flow {

// The gesture a stage teaches.
enum class StageTutorial { None = 0, First = 1, Fan = 2, RemovePlug = 3 };

// A plug of the stage (the plug of one device, in the stage's device order).
class IStagePlug {
public:
    virtual ~IStagePlug() = default;
    virtual engine::GameObject& Object() = 0;
    // Replaces the pin with an object made from the template.
    virtual void SetPin(const std::string& pinTemplate) = 0;
    // The middle of the plug's cable, now.
    virtual glm::vec3 RopeCentre() const = 0;
};

class IStageSocket {
public:
    virtual ~IStageSocket() = default;
    virtual engine::GameObject& Object() = 0;
    virtual bool IsConnecting() const = 0;
    // Replaces the hole with an object made from the template.
    virtual void ShowHole(const std::string& holeTemplate) = 0;
};

// One built stage. It and its plugs and sockets die with the stage: hold handles to their objects
// past the current call, never the pointers.
class IStageData {
public:
    virtual ~IStageData() = default;
    virtual engine::GameObject& Object() = 0;
    virtual const std::string& Name() const = 0;
    // Every device powered (or, on a coin stage, every coin taken).
    virtual bool IsClear() const = 0;
    // A plug out of sight too long, or a hazard ended the stage.
    virtual bool IsGameOver() const = 0;
    // A stage cleared by taking its coins; it pays extra coins.
    virtual bool IsCoinStage() const { return false; }
    virtual StageTutorial Tutorial() const = 0;
    // Every plug the player can carry: the devices' plugs, then the extensions' own plugs.
    virtual std::vector<IStagePlug*> Plugs() = 0;
    // The plugs of the stage's devices only: they wear the plug skin's pin.
    virtual std::vector<IStagePlug*> DevicePlugs() = 0;
    virtual std::vector<IStageSocket*> Sockets() = 0;
};

class IStageGenerator {
public:
    virtual ~IStageGenerator() = default;
    // Builds the stage for the game manager's current level and calls `onStageCreated` once its
    // objects exist.
    virtual void Init(std::function<void(IStageData&)> onStageCreated) = 0;
    // The stage being played; none before the first build.
    virtual IStageData* CurrentStage() = 0;
    virtual void SetCurrentStagePatternID(const std::string& patternId) = 0;
    virtual void ApplyStagePattern() = 0;
    // The ids of the patterns it knows, in their order, and the id asked for now.
    virtual std::vector<std::string> StagePatternIDs() const = 0;
    virtual std::string StagePatternID() const = 0;
    // Stages of every pack of the active pattern.
    virtual int TotalStageCount() const = 0;
    // The skin windows' way to the stage: a background skin on the floor, the current phone skin
    // on every phone. Nothing without a stage.
    virtual void UpdateBackgroundSkin(const std::string& skinTemplate) { (void)skinTemplate; }
    virtual void UpdatePhoneSkin() {}
};

}  // namespace flow
