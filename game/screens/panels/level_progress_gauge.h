#pragma once
// The row of the four stages of a level above the stage: a cell per stage with its cleared mark,
// the fourth (the bonus stage) last. A cell of a stage that holds a skin treasure box is a chest
// cell, and the row is the chest row when the fourth does. Does nothing with the level system off.
#include <array>
#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "game/services/level_progress_gauge.h"

class LevelProgressGauge final : public engine::Component, public flow::ILevelProgressGauge {
public:
    using Template = std::function<engine::GameObject&(engine::GameObject& parent)>;

    // Scene data: the templates. A cell's first child is its cleared mark; a row's first child is
    // the bonus stage's cell, whose second child is its cleared mark.
    Template elementOriginal, chestOriginal, containerOriginal, containerChestOriginal;
    engine::Handle<engine::GameObject> background;
    // Where cell i stands in the row.
    std::function<glm::vec2(int position)> cellPosition;

    void Init() override;
    void Refresh(int currentStageIndex) override;
    void Activate() override;
    void Deactivate() override;
    static bool HasChestAtPosition(int position);

    int InitializedForDisplayLevel() const { return initializedForDisplayLevel; }
    engine::GameObject* ElementContainer() const { return elementContainer.Get(); }

protected:
    void Awake() override;

private:
    static bool UseLevelSystem();

    engine::Handle<engine::GameObject> bonusStageIcon;
    engine::Handle<engine::GameObject> elementContainer;
    engine::Handle<engine::CanvasGroup> group;
    std::array<engine::Handle<engine::GameObject>, 3> elements;
    int initializedForDisplayLevel = -1;
};
