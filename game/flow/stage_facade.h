#pragma once
// The game manager's way to the stage: the stage generator on the same object, the plug and
// socket skins, and the tutorial of each stage.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/flow/flow_services.h"
#include "game/services/stage_generator.h"

class StageFacade : public engine::Component {
public:
    // The tutorial of a stage shows this long after the stage is built.
    static constexpr float kTutorialDelay = 1.0f;

    explicit StageFacade(std::shared_ptr<FlowServices> services);

    // The generator, taken when the facade wakes; none when the object has none.
    flow::IStageGenerator* Generator() const;
    flow::IStageData* CurrentStage() const;

    // Stops the tutorial (the panel's and this facade's routines), then has the generator build the
    // stage for the current level.
    void Init();
    // Takes the pin (index 1) and hole (index 2) templates of a plug skin and applies them at once
    // to every plug and socket of the stage. A list of fewer than three is refused with a log line.
    void UpdateSkin(const std::vector<std::string>& skinTemplates);
    // One of the ball materials, uniformly at random; none when there are none.
    const std::string* GetBallMat();
    void OnGameStart() {}
    void OnGameEnd() {}

    const std::string& PlugPin() const { return plugPin_; }
    const std::string& ConnetHole() const { return connetHole_; }

    // Scene data: materials for the random balls of a stage, and a flag nothing reads.
    std::vector<std::string> ballMats;
    bool IsStageCreateMode = false;

protected:
    void Awake() override;

private:
    bool TakeSkin(const std::vector<std::string>& skinTemplates);
    void ApplySkin(flow::IStageData& stage);
    void OnStageCreated(flow::IStageData& stage);
    static engine::Routine ShowTutorial(engine::Handle<StageFacade> self, engine::Handle<engine::GameObject> stage);

    std::shared_ptr<FlowServices> services_;
    engine::Handle<engine::Component> generator_;
    std::string plugPin_;
    std::string connetHole_;
};
