/*
 * Builds the row of stage cells for the current display level and shows how far the player has
 * come. Init creates the objects from the templates and keeps handles to the cleared marks, which
 * Refresh then switches by stage index. Activate and Deactivate change only the group's alpha, so
 * a built row keeps its state while hidden.
 */
#include "game/screens/panels/level_progress_gauge.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/my_game_manager.h"
#include "game/stage/stage_generator.h"

namespace {

void Place(engine::GameObject& object, glm::vec2 at) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
}

}  // namespace

// Without a manager the system counts as on, and Init then builds the row for display level 1.
bool LevelProgressGauge::UseLevelSystem() {
    MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr;
    return !manager || manager->UseLevelSystem;
}

void LevelProgressGauge::Awake() {
    group = GetGameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = &GetGameObject().AddComponent<engine::CanvasGroup>();
}

void LevelProgressGauge::Init() {
    if (!UseLevelSystem()) return;
    MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr;
    const int displayLevel = manager ? manager->CurrentDisplayLevel() : 1;
    // The same level keeps its row; the initial -1 lets the first build through.
    if (displayLevel == initializedForDisplayLevel) return;
    if (!containerOriginal || !elementOriginal) return;
    // Recorded only after the template check, so an Init that lacked templates can run again for
    // this level.
    initializedForDisplayLevel = displayLevel;
    if (engine::GameObject* old = elementContainer.Get()) GetScene().DestroyImmediate(*old);
    const Template& row = HasChestAtPosition(3) && containerChestOriginal ? containerChestOriginal : containerOriginal;
    engine::GameObject& container = row(GetGameObject());
    container.SetActive(true);
    elementContainer = &container;
    // Must be read before the cells are added, while the first child is still the row's own bonus
    // cell.
    bonusStageIcon = container.ChildCount() > 0 ? &container.Child(0) : nullptr;
    if (engine::GameObject* b = background.Get()) b->SetActive(true);
    for (int position = 0; position < 3; ++position) {
        const Template& cell = HasChestAtPosition(position) && chestOriginal ? chestOriginal : elementOriginal;
        engine::GameObject& element = cell(container);
        element.SetActive(true);
        if (cellPosition) Place(element, cellPosition(position));
        elements[position] = element.ChildCount() > 0 ? &element.Child(0) : nullptr;
    }
    if (engine::GameObject* bonus = bonusStageIcon.Get()) {
        // The three cells were added after the bonus cell, so it moves to the end: with four
        // children, to index 3.
        bonus->SetSiblingIndex(static_cast<int>(container.ChildCount()) - 1);
        bonus->SetActive(true);
        if (cellPosition) Place(*bonus, cellPosition(3));
        if (bonus->ChildCount() > 1) bonus->Child(1).SetActive(false);
    }
}

bool LevelProgressGauge::HasChestAtPosition(int position) {
    MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr;
    StageFacade* facade = manager ? manager->Stage() : nullptr;
    auto* generator = facade ? dynamic_cast<StageGenerator*>(facade->Generator()) : nullptr;
    if (!generator) return false;
    // Counts from the level of the row's first cell: at level 12 with stage index 2, positions 0
    // to 3 give levels 10 to 13.
    const int level = position + manager->CurrentLevel() - manager->CurrentStageIndex;
    const std::shared_ptr<const StageData> data = generator->GetStageData(generator->GetDataIndex(level));
    return data && data->IsSkinTreasureBoxStage;
}

void LevelProgressGauge::Refresh(int currentStageIndex) {
    if (!UseLevelSystem()) return;
    for (int i = 0; i < 3; ++i) {
        // Index 2 marks cells 0 and 1 as cleared; the bonus mark needs an index of at least 4.
        if (engine::GameObject* e = elements[i].Get()) e->SetActive(i < currentStageIndex);
    }
    engine::GameObject* bonus = bonusStageIcon.Get();
    if (bonus && bonus->ChildCount() > 1) bonus->Child(1).SetActive(3 < currentStageIndex);
}

void LevelProgressGauge::Activate() {
    if (!UseLevelSystem()) return;
    if (auto* g = group.Get()) g->SetAlpha(1.0f);
}

void LevelProgressGauge::Deactivate() {
    if (!UseLevelSystem()) return;
    if (auto* g = group.Get()) g->SetAlpha(0.0f);
}
