/*
 * Runs one visit to the prize wheels as a single coroutine, SuggestSpin. If the normal wheel is
 * due, it drops in, waits for a press, spins once and shows its prize; the bonus wheel then offers
 * turn after turn through SuggestBonusSpin, until the player declines, the reward window asks to
 * end or no slot is left. Presses reach the coroutines through shared flags that the Until
 * conditions test. Wheels and windows are looked up again through their handles after waits, since
 * they may be gone by then.
 */
#include "game/economy/roulette/rulet_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/my_game_manager.h"
#include "game/kit/easing.h"
#include "game/kit/vell_utilities.h"

namespace {

using QuillonUtilities::Easing;

void SetShown(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

template <class T>
void ShowPart(const engine::Handle<T>& h, bool on) {
    if (T* p = h.Get()) p->GetGameObject().SetActive(on);
}

void SetScale(engine::GameObject* o, float s) {
    if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr) rect->SetScale({s, s});
}

void GroupAlpha(const engine::Handle<engine::CanvasGroup>& g, float a) {
    if (engine::CanvasGroup* c = g.Get()) c->SetAlpha(a);
}

}  // namespace

void RuletPanel::Start() {
    // SuggestSpin calls this too, so a visit that begins before the engine's own Start still finds
    // the wheel built, and the flag keeps the second call from building it again.
    if (built) return;
    built = true;
    // The normal wheel is built once and keeps its skins for the scene's life.
    if (Rulet* wheel = normalRulet.Get()) wheel->ReMake();
}

engine::Routine RuletPanel::Grow(engine::GameObject* object, float duration) {
    if (!object) co_return;
    engine::Handle<engine::GameObject> o(object);
    // Scaled to 0 before it is made active, so that it does not appear at full size first.
    SetScale(object, 0);
    object->SetActive(true);
    engine::Routine grow = QuillonUtilities::VellUtilities::FloatLerp(duration, [o](float t) { SetScale(o.Get(), Easing::OutBack(t)); }).Run();
    co_await std::move(grow);
}

engine::Routine RuletPanel::SuggestSpin() {
    Start();
    // A skin won since the last visit is not offered again.
    if (Rulet* wheel = normalRulet.Get()) wheel->ReLay();
    spinCount = 0;
    if (MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr) displayNormalRulet = manager->DisplayNormalRulet;
    step = Step::Dropping;
    Activate();
    CloseAll();
    // A missing normal wheel counts as not due, and the visit goes straight to the bonus turns.
    const bool normal = displayNormalRulet && normalRulet;
    ShowPart(spinButton, normal);
    if (auto* wheel = normalRulet.Get()) wheel->GetGameObject().SetActive(normal);
    SetShown(normalBG, normal);
    SetShown(normalContainer, normal);
    SetShown(bonusBG, !normal);
    if (auto* spin = spinButton.Get()) spin->SetInteractable(normal);

    // A press while the wheel drops in counts.
    auto spinPressed = std::make_shared<bool>(false);
    QuillonUtilities::ScopedListener spinListen;
    if (auto* spin = spinButton.Get(); spin && normal) spinListen = spin->OnClickEvent.Listen([spinPressed] { *spinPressed = true; });

    // The shown container drops in from three times its height.
    if (engine::GameObject* dropping = normal ? normalContainer.Get() : bonusBG.Get()) {
        auto* rect = dropping->GetComponent<engine::RectTransform>();
        // The drop ends at this position, so the container must be at rest when the visit begins.
        // With rest.y = 200 it starts at 600, and at an eased value of 0.5 it is at 600 - 400 *
        // 0.5 = 400.
        const glm::vec2 rest = rect->CanvasPosition();
        engine::Handle<engine::RectTransform> r(rect);
        engine::Routine drop = QuillonUtilities::VellUtilities::FloatLerp(kDropTime, [r, rest](float t) {
                                   if (r) r->SetCanvasPosition({rest.x, 3 * rest.y + (rest.y - 3 * rest.y) * Easing::OutBounce(t)});
                               }).Run();
        co_await std::move(drop);
    }

    if (normal) {
        step = Step::NormalSpin;
        // A destroyed button ends the wait as well, since no press could come from it any more.
        engine::Until pressed{[spinPressed, self = engine::Handle<RuletPanel>(this)] { return *spinPressed || !self->spinButton; }};
        co_await pressed;
        spinListen.Reset();
        if (auto* spin = spinButton.Get()) spin->SetInteractable(false);
        if (Rulet* wheel = normalRulet.Get()) {
            engine::Routine spinning = wheel->RuletAnimation();
            co_await std::move(spinning);
        }
        ShowPart(spinButton, false);
        step = Step::NormalPrize;
        if (Rulet* wheel = normalRulet.Get()) {
            // Hiding the wheel leaves its rotation alone, so the winner can still be read from it
            // below.
            wheel->GetGameObject().SetActive(false);
            RuletRewardWindow* window = rewardWindow.Get();
            if (RuletElement* won = wheel->GetSelectElement(); won && window) {
                window->Init(*won);
                engine::Routine prize = window->Activate(false);
                co_await std::move(prize);
            }
        }
    }

    if (Rulet* bonus = bonusRulet.Get()) {
        // Rebuilt on each visit, because the loop below takes slots off the wheel.
        bonus->ReMake();
        spinCount = 0;
        for (;;) {
            step = Step::BonusTurn;
            bool turnEnded = false;
            engine::Routine turn = SuggestBonusSpin(turnEnded);
            co_await std::move(turn);
            Rulet* wheel = bonusRulet.Get();
            if (!wheel) break;
            const RuletElement* won = wheel->GetSelectElement();
            // RemoveElement lays the remaining slots again at angle 0, so the winner must be read
            // before it. Three slots allow at most three turns: removing the third returns false
            // and ends the loop. A declined turn passes through here too, and isRewardButtonClick
            // is then what ends the loop.
            const bool left = won && wheel->RemoveElement(won->ID);
            const RuletRewardWindow* window = rewardWindow.Get();
            if (!left || !isRewardButtonClick || (window && window->IsEndRulet)) break;
        }
    }
    CloseAll();
    step = Step::Closed;
    Deactivate();
}

engine::Routine RuletPanel::SuggestBonusSpin(bool& turnEnded) {
    turnEnded = false;
    // Answers from the previous turn are cleared first, or the loop in SuggestSpin would act on
    // them.
    isRewardButtonClick = false;
    if (RuletRewardWindow* window = rewardWindow.Get()) window->IsEndRulet = false;
    SetShown(bonusBG, true);
    SetShown(normalBG, false);
    SetShown(normalContainer, false);
    Rulet* wheel = bonusRulet.Get();
    if (!wheel) co_return;
    GroupAlpha(bonusSpinText, spinCount == 0 ? 1.0f : 0.0f);
    GroupAlpha(bonusSpinAgainText, spinCount == 0 ? 0.0f : 1.0f);
    // Not awaited: the wheel and the button grow while the turn already listens for presses.
    StartRoutine(Grow(&wheel->GetGameObject(), kGrowTime));

    auto spin = std::make_shared<bool>(false);
    auto closed = std::make_shared<bool>(false);
    QuillonUtilities::ScopedListener onSpin, onClose;
    // With the flag set, a plain button starts the spin on its press; otherwise the spin waits for
    // the reward button's OnSuccess. A failed video sets neither shared flag, so the turn goes on
    // waiting.
    if (IsSpinAfterAd) {
        if (auto* button = bonusSpinButtonNoReward.Get()) {
            StartRoutine(Grow(&button->GetGameObject(), kGrowTime));
            engine::Handle<QuillonUtilities::UGUIButton> b(button);
            onSpin = button->OnClickEvent.Listen([spin, b] {
                *spin = true;
                if (b) b->GetGameObject().SetActive(false);
            });
        }
    } else if (auto* button = bonusSpinButton.Get()) {
        StartRoutine(Grow(&button->GetGameObject(), kGrowTime));
        engine::Handle<RuletPanel> self(this);
        onSpin = button->OnSuccess.Listen([spin, self] {
            *spin = true;
            if (RuletPanel* p = self.Get()) {
                ShowPart(p->bonusSpinButton, false);
                ShowPart(p->closeButton, false);
            }
        });
    }
    if (auto* close = closeButton.Get()) {
        close->GetGameObject().SetActive(true);
        onClose = close->OnClickEvent.Listen([closed] { *closed = true; });
        if (spinCount > 0 || IsSpinAfterAd) {
            GroupAlpha(closeButtonGroup, 0.5f);
        } else {
            // The first turn's close button is invisible for 3 s, then fades in.
            GroupAlpha(closeButtonGroup, 0.0f);
            engine::Handle<engine::CanvasGroup> g = closeButtonGroup;
            // The handle is a parameter and not a capture: parameters are copied into the
            // coroutine's frame, while captures live in the lambda object, which is gone after
            // this statement.
            StartRoutine([](engine::Handle<engine::CanvasGroup> g) -> engine::Routine {
                co_await engine::Seconds(kCloseDelay);
                engine::Routine fade = QuillonUtilities::VellUtilities::FloatLerp(1.0f, [g](float t) {
                                           // Ends at 0.5, the opacity later turns start with;
                                           // halfway through, InQuad gives 0.25 and the alpha is
                                           // 0.125.
                                           if (g) g->SetAlpha(0.5f * Easing::InQuad(t));
                                       }).Run();
                co_await std::move(fade);
            }(g));
        }
    }
    engine::Until chosen{[spin, closed] { return *spin || *closed; }};
    co_await chosen;
    onSpin.Reset();
    onClose.Reset();
    turnEnded = true;
    // If both flags are set by now, the spin wins over the close.
    if (!*spin) co_return;
    isRewardButtonClick = true;
    ShowPart(closeButton, false);
    ShowPart(bonusSpinButton, false);
    ShowPart(bonusSpinButtonNoReward, false);
    wheel = bonusRulet.Get();
    if (!wheel) co_return;
    engine::Routine spinning = wheel->RuletAnimation();
    co_await std::move(spinning);
    // Raised before the event is sent, so the first spin reports 1; a count above 0 also switches
    // the next turn to the spin-again text.
    ++spinCount;
    if (MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr) {
        manager->Services().analytics->SendSpinAgainEvent(spinCount);
    }
    step = Step::BonusPrize;
    wheel = bonusRulet.Get();
    if (!wheel) co_return;
    wheel->GetGameObject().SetActive(false);
    RuletRewardWindow* window = rewardWindow.Get();
    if (RuletElement* won = wheel->GetSelectElement(); won && window) {
        window->Init(*won);
        engine::Routine prize = window->Activate(IsSpinAfterAd);
        co_await std::move(prize);
    }
}

void RuletPanel::CloseAll() {
    if (auto* wheel = bonusRulet.Get()) wheel->GetGameObject().SetActive(false);
    ShowPart(bonusSpinButton, false);
    ShowPart(bonusSpinButtonNoReward, false);
    ShowPart(closeButton, false);
    SetShown(normalBG, false);
    SetShown(bonusBG, false);
    if (auto* window = rewardWindow.Get()) window->Deactivate();
}

void RoulettePanelForScene::SetIsSpinAfterAd(bool spinAfterAd) {
    // Kept here as well as on the panel, so a value set while the panel is missing is not lost:
    // SuggestSpin below copies it over before each visit.
    isSpinAfterAd = spinAfterAd;
    if (RuletPanel* p = panel.Get()) p->IsSpinAfterAd = spinAfterAd;
}

engine::Routine RoulettePanelForScene::SuggestSpin() {
    RuletPanel* p = panel.Get();
    if (!p) co_return;
    p->IsSpinAfterAd = isSpinAfterAd;
    engine::Routine visit = p->SuggestSpin();
    co_await std::move(visit);
}
