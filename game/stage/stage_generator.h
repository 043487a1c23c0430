#pragma once
// Turns the current level into a stage and builds it. It holds the stage patterns (orderings of
// the stage packs, one chosen by the remote "stage_pattern_id"), maps a level to a place in the
// active pattern's list (repeating without its first four stages past the end, then remapped by
// the stage table), colours the floor, and builds the next stage either in place or one stage
// length further on with a camera pan over to it. A component on the stage facade's object;
// the stage roots and floors are its children.
//
//   auto& generator = stageObject.AddComponent<StageGenerator>(setup);   // before StageFacade
//   generator.ApplyStagePattern();                                       // after the fetch
//   generator.Init([](flow::IStageData& stage) { ... });                 // each game
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "game/services/stage_generator.h"
#include "game/stage/stage_data.h"
#include "game/stage/stage_instance.h"

class BackgroundReplicaSkin;
class StageTemplateCatalog;
class NoBatteryObject;

namespace engine {
class Renderer;
}

struct StageGeneratorSetup {
    std::shared_ptr<const StageContent> content;
    std::shared_ptr<const StageTemplateCatalog> catalog;
    // Template of the floor under each stage; its renderers take the floor material.
    std::string floorTemplate = "Floor";
    // Template of the current background skin (an object with a BackgroundReplicaSkin).
    std::function<std::string()> backgroundSkinTemplate = [] { return std::string("DefaultBackground"); };
    // Template of the current phone skin (an object with a PhoneSkin), put on every phone of a
    // stage; none or empty: phones keep their own bodies.
    std::function<std::string()> phoneSkinTemplate;
    // The challenge's current stage and floor colour, while a challenge runs; none: the level's stage.
    std::function<std::shared_ptr<const StageData>()> challengeStage;
    std::function<FloorColor()> challengeFloorColor;
};

class StageGenerator final : public engine::Component, public flow::IStageGenerator {
public:
    static constexpr float kPanSeconds = 0.75f;
    static constexpr float kPanDelaySeconds = 0.1f;

    explicit StageGenerator(StageGeneratorSetup setup);

    // --- scene data ---------------------------------------------------------------------------
    std::vector<StagePattern> stagePatterns;  // the first usable one is the fallback
    std::string CurrentStagePatternID = "Default";
    std::shared_ptr<const StageData> adStage;
    bool isAd = false;
    std::shared_ptr<engine::Material> bonusStageMat;
    float stageDistance = 50.0f;
    std::string StageTable;

    // --- flow::IStageGenerator ----------------------------------------------------------------
    // Takes the packs of the pattern named CurrentStagePatternID; an unknown ID is logged ("not
    // found stage pattern <ID>") and the fallback is taken. A pattern with fewer than five stages
    // is skipped with a log line; with no usable pattern at all no stage can be built (logged).
    void ApplyStagePattern() override;
    // Builds the stage for the game manager's current level and runs `onStart` with it; a camera
    // pan still running is finished at once first (its old stage and floor go, the camera lands).
    void Init(std::function<void(flow::IStageData&)> onStart) override;
    StageInstance* CurrentStage() override { return current_.Get(); }
    void SetCurrentStagePatternID(const std::string& patternId) override { CurrentStagePatternID = patternId; }
    int TotalStageCount() const override { return StageDataCount(); }
    std::vector<std::string> StagePatternIDs() const override;
    std::string StagePatternID() const override { return CurrentStagePatternID; }

    // --- queries ------------------------------------------------------------------------------
    const std::vector<std::shared_ptr<const StageDataPack>>& packs() const { return packs_; }
    const std::string& ActivePatternID() const { return activePatternId_; }
    int StageDataCount() const;
    // The stage at a list place: the advert stage while isAd, the challenge's stage while a
    // challenge runs, else the place in the packs; none beyond the list.
    std::shared_ptr<const StageData> GetStageData(int stageIndex) const;
    // The list place of a level, after the stage table (an entry outside the list is ignored).
    int GetDataIndex(int level) const;
    // The list place of the stage being played.
    int CurrentStageIndex() const { return currentIndex_; }
    const std::shared_ptr<engine::Material>& GetPhoneMaterial(int color) const;
    BackgroundReplicaSkin* BackgroundSkinInfo();
    engine::GameObject* CurrentStageParent() const { return currentStageParent_.Get(); }
    engine::GameObject* FloorParent() const { return floorParent_.Get(); }
    bool IsPanning() const { return pan_.running; }

    // --- skins --------------------------------------------------------------------------------
    // Replaces the background skin and recolours the floor with the stage's own colour.
    void UpdateBackgroundSkin(const std::string& skinTemplate) override;
    // Puts the current phone skin on every device of the stage again.
    void UpdatePhoneSkin() override;

private:
    struct Pan {
        bool running = false;
        engine::RoutineHandle routine;
        engine::Handle<engine::GameObject> oldRoot, oldFloor, newRoot, newFloor;
        engine::Handle<engine::GameObject> rig;
        glm::vec3 rigEnd{0.0f};
        float cameraDistanceZ = -30.0f;
    };

    bool UsePattern(const StagePattern& pattern);
    bool UseFallbackPattern();
    std::shared_ptr<const StageData> ChooseStage(int level);
    void EnsureRoom();
    void GenerateStage();
    void InitStage(std::shared_ptr<const StageData> data, const std::vector<engine::Handle<engine::Renderer>>& floors, engine::GameObject& root);
    std::shared_ptr<engine::Material> FloorMaterialFor(const StageData& data);
    void ApplyCameraDistance(float distanceZ);
    void StartStageObjects();
    void FinishPan();
    static std::vector<engine::Handle<engine::Renderer>> RenderersOf(engine::GameObject& object);
    static engine::Routine GotoNextStageAnimation(StageGenerator& self, std::function<void(flow::IStageData&)> onStart);

    StageGeneratorSetup setup_;
    std::vector<std::shared_ptr<const StageDataPack>> packs_;
    std::string activePatternId_;
    std::shared_ptr<const StageData> currentData_;
    int currentIndex_ = 0;
    engine::Handle<StageInstance> current_;
    engine::Handle<engine::GameObject> currentStageParent_;
    engine::Handle<engine::GameObject> floorParent_;
    std::vector<engine::Handle<engine::Renderer>> currentFloors_;
    engine::Handle<engine::GameObject> backgroundSkinObject_;
    engine::Handle<BackgroundReplicaSkin> backgroundSkinInfo_;
    std::string backgroundSkinSelected_;  // what the setup named when the skin was made
    Pan pan_;
};
