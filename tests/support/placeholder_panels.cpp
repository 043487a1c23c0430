/*
 * Drives the panels' waits as coroutines. The title, stage clear and game over restart waits share
 * WaitForTap, which checks its end conditions through a handle, while the continue offer and the
 * skin panel finish without waiting.
 */
#include "tests/support/placeholder_panels.h"

#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "game/flow/my_game_manager.h"

engine::Routine PlaceholderPanel::WaitForTap(engine::Handle<PlaceholderPanel> panel, std::function<bool()> alsoEndWhen) {
    if (PlaceholderPanel* p = panel.Get()) {
        p->proceedRequested_ = false;
        ++p->waits_;
    }
    // A named wait: GCC 12 destroys a temporary with non-trivial captures in a co_await twice.
    engine::Until tapped{[panel, alsoEndWhen] {
        // Looked up anew at each check, since the panel can be destroyed while the routine is
        // suspended; a dead handle ends the wait.
        PlaceholderPanel* p = panel.Get();
        if (!p) return true;
        if (p->proceedRequested_) return true;
        if (alsoEndWhen && alsoEndWhen()) return true;
        const engine::InputSystem* input = p->GetScene().GetSystem<engine::InputSystem>();
        // Only a touch in its Began phase counts, so a finger already held down does not end the
        // wait. Without an input system the other conditions still can.
        return input && input->Phase() == engine::TouchPhase::Began;
    }};
    co_await tapped;
    if (PlaceholderPanel* p = panel.Get()) p->proceedRequested_ = false;
}

engine::Routine TitlePanelPlaceholder::SuggestGameStart() { return WaitForTap(engine::Handle<PlaceholderPanel>(this)); }

engine::Routine GameOverPanelPlaceholder::SuggestContinue(std::function<void(ContinueRequestType)> onSelected) {
    if (onSelected) onSelected(ContinueRequestType::NoThanks);
    co_return;
}

engine::Routine GameOverPanelPlaceholder::SuggestRestart() {
    return WaitForTap(engine::Handle<PlaceholderPanel>(this), [] {
        MyGameManager* manager = MyGameManager::Instance();
        // With no manager this stays false, leaving a touch or Proceed() to end the wait.
        return manager && manager->CurrentState() == GameState::StageClear;
    });
}

engine::Routine StageClearPanelPlaceholder::SuggestRestart() { return WaitForTap(engine::Handle<PlaceholderPanel>(this)); }

engine::Routine ChestSkinGetPanelPlaceholder::SuggestGetSkin() {
    if (MyGameManager* manager = MyGameManager::Instance()) manager->skinInfoInGetStage.reset();
    Deactivate();
    co_return;
}
