#include "tests/support/stage_generator_placeholder.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/flow/my_game_manager.h"

void StageGeneratorPlaceholder::Init(std::function<void(flow::IStageData&)> onStageCreated) {
    // The old stage goes at the end of this frame, as a built stage replaces the last one.
    if (PlaceholderStageData* old = current_.Get()) GetScene().Destroy(old->GetGameObject());
    MyGameManager* manager = MyGameManager::Instance();
    const int level = manager ? manager->CurrentLevel() : 1;
    engine::GameObject& root = GetScene().CreateObject("Stage " + std::to_string(level), &GetGameObject());
    PlaceholderStageData& stage = root.AddComponent<PlaceholderStageData>();
    stage.SetName("Placeholder " + std::to_string(level));
    current_ = &stage;
    ++stagesBuilt_;
    if (onStageCreated) onStageCreated(stage);
}
