#pragma once
// A test double of the level progress gauge: it draws nothing and keeps what
// it was told, for the state report and tests.
#include "engine/core/component.h"
#include "game/services/level_progress_gauge.h"

class LevelProgressGaugePlaceholder final : public engine::Component, public flow::ILevelProgressGauge {
public:
    void Init() override { ++inits; }
    void Refresh(int currentStageIndex) override { shownStageIndex = currentStageIndex; }
    void Activate() override { active = true; }
    void Deactivate() override { active = false; }

    int inits = 0;
    int shownStageIndex = 0;
    bool active = false;
};
