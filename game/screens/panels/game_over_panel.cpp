/*
 * Drives the game-over screen and reports the player's choice to a waiting flow. Activate wires
 * the buttons, sets the message to zero scale and pops it in once the base class has stopped older
 * routines. SuggestContinue turns three sources, a press, the no-thanks button and the countdown's
 * end, into one answer. SuggestRestart shows the restart button and waits on the flag `ended`,
 * which callbacks running on the game manager set.
 */
#include "game/screens/panels/game_over_panel.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/my_game_manager.h"
#include "game/kit/component_extentsions.h"
#include "game/screens/panels/screen_sounds.h"
#include "game/screens/panels/stage_clear_panel.h"

void GameOverPanel::Start() {
    // Activate also calls Start, so without this flag the buttons would get their listeners twice
    // and play the tap sound twice.
    if (bound) return;
    bound = true;
    if (auto* skip = skipButton.Get()) {
        engine::Handle<QuillonUtilities::UGUIButton> button(skip);
        skip->AddListener([button] {
            screen_sounds::Play("Tap", 0.2f);
            if (MyGameManager* manager = MyGameManager::Instance()) {
                manager->StageSkipForVideo([button] {
                    // Not shown again: the player restarts instead.
                    if (button) button->GetGameObject().SetActive(false);
                });
            }
        });
    }
    if (auto* restart = tapToRestartButton.Get()) restart->AddListener([] { screen_sounds::Play("Tap", 0.2f); });
}

void GameOverPanel::Activate() {
    Start();
    screen_sounds::Play("Fail", 0.2f);
    engine::RectTransform* messageRect = nullptr;
    if (engine::GameObject* message = anim.Get()) {
        message->SetActive(true);
        messageRect = message->GetComponent<engine::RectTransform>();
        // Zero from the start, so the full-size message is not seen before the pop begins.
        if (messageRect) messageRect->SetScale({0, 0});
    }
    GameStatePanel::Activate();
    // After the kit's Activate, which stops the panel's routines: the message pops in.
    if (messageRect) {
        engine::Handle<engine::RectTransform> r(messageRect);
        QuillonUtilities::ComponentExtentsions::FloatLerp(*this, 0.35f, [r](float t) {
            // An ease-out that overshoots: t = 0 gives 0, t = 0.5 gives about 1.09, t = 1 gives 1.
            const float u = 1.0f - t;
            const float e = 1.0f - u * u * (2.70158f * u - 1.70158f);
            if (r) r->SetScale({e, e});
        });
    }
}

void GameOverPanel::Deactivate() {
    if (engine::GameObject* message = anim.Get()) message->SetActive(false);
    GameStatePanel::Deactivate();
}

engine::Routine GameOverPanel::SuggestContinue(std::function<void(ContinueRequestType)> onSelected) {
    QuillonUtilities::ContinueButton* button = continueButton.Get();
    // With no offer to show, the answer comes at once, so the caller is not left waiting.
    if (!button) {
        if (onSelected) onSelected(ContinueRequestType::NoThanks);
        co_return;
    }
    // The first answer wins, even when a press and the countdown's end come in the same frame.
    auto answered = std::make_shared<bool>(false);
    const auto end = [answered, onSelected](ContinueRequestType answer) {
        if (*answered) return;
        *answered = true;
        if (onSelected) onSelected(answer);
    };
    button->GetGameObject().SetActive(true);
    // Drops the listeners of an earlier offer, whose answered flag is already spent; otherwise
    // they would pile up.
    button->OnClickEvent.Clear();
    button->AddListener([end] { end(ContinueRequestType::Continue); });
    button->StartCountDown([end] { end(ContinueRequestType::TimeOut); }, [end] { end(ContinueRequestType::NoThanks); });
    engine::Until decided{[answered] { return *answered; }};
    co_await decided;
    // Stops a countdown still running after a press or a refusal, and hides the offer.
    if (auto* b = continueButton.Get()) b->StopCountDown();
}

engine::Routine GameOverPanel::SuggestRestart() {
    if (engine::GameObject* container = tapToRestartContainer.Get()) container->SetActive(true);
    // Cleared before the waits start, as the flags may still hold the last round's answer.
    ended = false;
    skipped = false;
    MyGameManager* manager = MyGameManager::Instance();
    if (manager) {
        // On the game manager, so that the waits outlive the panel's stops; the one that did not
        // fire is stopped once the other has.
        engine::Handle<GameOverPanel> self(this);
        engine::Handle<MyGameManager> game(manager);
        auto waits = std::make_shared<std::pair<engine::RoutineHandle, engine::RoutineHandle>>();
        if (auto* skip = skipButton.Get()) {
            waits->first = QuillonUtilities::ComponentExtentsions::WaitAction(*manager, skip->OnClickEvent, [self, game, waits] {
                MyGameManager* m = game.Get();
                if (!m) return;
                // A skip press alone does not end the wait, as only a cleared stage counts as a
                // skip. The slot now holds the wait for StageClear, so a restart press stops
                // whichever of the two steps is pending.
                waits->first = QuillonUtilities::ComponentExtentsions::WaitUntil(
                    *m, [game] { return game && game->CurrentState() == GameState::StageClear; },
                    [self, game, waits] {
                        if (game) game->StopRoutine(waits->second);
                        if (GameOverPanel* p = self.Get()) {
                            p->ended = true;
                            p->skipped = true;
                        }
                    });
            });
        }
        if (auto* restart = tapToRestartButton.Get()) {
            waits->second = QuillonUtilities::ComponentExtentsions::WaitAction(*manager, restart->OnClickEvent, [self, game, waits] {
                if (game) game->StopRoutine(waits->first);
                if (GameOverPanel* p = self.Get()) p->ended = true;
            });
        }
    }
    engine::Handle<GameOverPanel> self(this);
    engine::Until done{[self] { return !self || self->ended; }};
    co_await done;
    if (engine::GameObject* container = tapToRestartContainer.Get()) container->SetActive(false);
    if (skipped) {
        MyGameManager* m = MyGameManager::Instance();
        UIManager* ui = m ? m->GetUIManager() : nullptr;
        // The lookup may yield null at each step, and then no button is hidden.
        if (auto* clear = ui ? dynamic_cast<StageClearPanel*>(ui->StageClearPanel()) : nullptr) clear->HideButton();
        co_await engine::Seconds(kAfterSkipWait);
    }
}
