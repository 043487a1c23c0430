#pragma once
// A test double of the stage generator: each Init builds an empty stage (an object named
// "Stage <level>" under the generator's object, the previous one going at the end of the frame)
// whose clear and loss the test sets by hand.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/services/drag_controller.h"
#include "game/services/stage_generator.h"

class PlaceholderStageData final : public engine::Component, public flow::IStageData {
public:
    engine::GameObject& Object() override { return GetGameObject(); }
    const std::string& Name() const override { return name_; }
    bool IsClear() const override { return clear_; }
    bool IsGameOver() const override { return gameOver_; }
    flow::StageTutorial Tutorial() const override { return flow::StageTutorial::None; }
    std::vector<flow::IStagePlug*> Plugs() override { return {}; }
    std::vector<flow::IStagePlug*> DevicePlugs() override { return {}; }
    std::vector<flow::IStageSocket*> Sockets() override { return {}; }

    void SetName(std::string name) { name_ = std::move(name); }
    void SetClear(bool clear) { clear_ = clear; }
    void SetGameOver(bool gameOver) { gameOver_ = gameOver; }

private:
    std::string name_;
    bool clear_ = false;
    bool gameOver_ = false;
};

class StageGeneratorPlaceholder final : public engine::Component, public flow::IStageGenerator {
public:
    void Init(std::function<void(flow::IStageData&)> onStageCreated) override;
    PlaceholderStageData* CurrentStage() override { return current_.Get(); }
    void SetCurrentStagePatternID(const std::string& patternId) override { patternId_ = patternId; }
    void ApplyStagePattern() override { ++patternApplications_; }
    int TotalStageCount() const override { return 0; }
    std::vector<std::string> StagePatternIDs() const override { return {patternId_}; }
    std::string StagePatternID() const override { return patternId_; }

    const std::string& CurrentStagePatternID() const { return patternId_; }
    int PatternApplications() const { return patternApplications_; }
    int StagesBuilt() const { return stagesBuilt_; }

private:
    engine::Handle<PlaceholderStageData> current_;
    std::string patternId_ = "Default";
    int patternApplications_ = 0;
    int stagesBuilt_ = 0;
};

// A test double of the drag controller: it only counts its resets.
class DragControllerPlaceholder final : public engine::Component, public flow::IDragController {
public:
    void ResetForNewStage() override { ++resets; }
    int resets = 0;
};
