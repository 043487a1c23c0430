/*
 * Shows the skin icon only while a manager exists with skinInfoInGetStage set, then starts the
 * skip button's delay.
 */
#include "game/screens/panels/in_game_panel.h"

#include "engine/core/game_object.h"
#include "game/flow/my_game_manager.h"
#include "game/kit/component_extentsions.h"

void InGamePanel::Activate() {
    MyGameManager* manager = MyGameManager::Instance();
    if (engine::GameObject* icon = skinIcon.Get()) icon->SetActive(manager && manager->skinInfoInGetStage);
    GameStatePanel::Activate();
    // The callback runs long after this call, so it copies the handle and looks the button up
    // again then.
    engine::Handle<StageSkipButton> skip = skipButton;
    QuillonUtilities::ComponentExtentsions::Delay(*this, kSkipButtonDelay, [skip] {
        if (StageSkipButton* s = skip.Get()) s->Show();
    });
}

void InGamePanel::Deactivate() {
    GameStatePanel::Deactivate();
    if (StageSkipButton* s = skipButton.Get()) s->Init();
}
