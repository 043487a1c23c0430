/*
 * Runs the stage-clear screen in two halves that meet in shared members. Activate locks the swipe
 * input, plays the effects and, after the phone skin offer if one is pending, reaches
 * ShowClearPanel, which draws the coins and resets the gauge flags before starting ShowAnimation.
 * SuggestRestart is the other half: it waits for a button, pays the coins and then makes the
 * follow-up offers. willPointMax, set in ShowAnimation, and isPointMax, set when the gauge reports
 * full, tell both halves how the gauge stands. Deactivate stops the waits left on the game manager
 * and gives the touch back.
 */
#include "game/screens/panels/stage_clear_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/coin_count.h"
#include "game/economy/my_user_data_manager.h"
#include "game/feedback/my_animation_curves.h"
#include "game/flow/my_game_manager.h"
#include "game/kit/component_extentsions.h"
#include "game/kit/easing.h"
#include "game/kit/vell_utilities.h"
#include "game/power/swipe_getter.h"
#include "game/screens/language_translater.h"
#include "game/screens/panels/level_label.h"
#include "game/screens/panels/screen_sounds.h"

namespace {

// HasInstance is asked first, so a scene without the swipe input is simply left alone.
void SetCanTouch(bool on) {
    if (SwipeGetter::HasInstance()) {
        if (SwipeGetter* swipe = SwipeGetter::Instance()) swipe->CanTouch = on;
    }
}

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Switches the whole game object that owns the part, not just the component. An empty handle is
// ignored, so scene parts may be left unset.
template <class T>
void ShowPart(const engine::Handle<T>& part, bool on) {
    if (T* p = part.Get()) p->GetGameObject().SetActive(on);
}

// A null object or one without a RectTransform is left as it is, so callers can pass the result of
// Get() directly.
void Scale(engine::GameObject* object, float s) {
    if (auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr) rect->SetScale({s, s});
}

}  // namespace

// A missing manager counts as the level system being on, so without one the coin range, the gauge
// points and the button timing are those of the level system.
bool StageClearPanel::UseLevelSystem() {
    MyGameManager* manager = MyGameManager::Instance();
    return !manager || manager->UseLevelSystem;
}

// Activate also calls this directly, because the listeners must exist before the screen runs. The
// bound flag keeps a second call from adding them twice, which would double the tap sound.
void StageClearPanel::Start() {
    if (bound) return;
    bound = true;
    if (auto* next = nextButton.Get()) next->AddListener([] { screen_sounds::Play("Tap", 0.2f); });
    if (auto* reward = rewardButton.Get()) reward->AddListener([] { screen_sounds::Play("Tap", 0.2f); });
    if (auto* gauge = pointGauge.Get()) {
        // The listener holds a handle rather than this, so a gauge that outlives the panel finds
        // nothing to write to. The flag it sets is what ShowAnimation and SuggestRestart wait for.
        engine::Handle<StageClearPanel> self(this);
        gauge->OnFullPointEvent.Add([self] {
            if (StageClearPanel* p = self.Get()) p->isPointMax = true;
        });
    }
}

bool StageClearPanel::IsShowRateWindow(int level) const { return IsRateWindowLevel(level); }

// Static, so the levels can be asked for without a panel. Only the last of the three differs: 49
// with the level system, 51 without.
bool StageClearPanel::IsRateWindowLevel(int level) {
    if (UseLevelSystem()) return level == 14 || level == 21 || level == 49;
    return level == 14 || level == 21 || level == 51;
}

int StageClearPanel::CalculatePointsForGauge() const {
    MyGameManager* manager = MyGameManager::Instance();
    MyUserDataManager* data = MyUserDataManager::Instance();
    // The base is 17 until a reward skin has been earned, then the manager's number, or 7 without
    // a manager. The level system triples it: 17 becomes 51, so an empty gauge passes 100 on the
    // second clear (102), against the sixth without the level system (also 102).
    const int base = data && data->IsEarnedRewardSkin() ? (manager ? manager->GetPointGaugeNum : 7) : 17;
    return UseLevelSystem() ? base * 3 : base;
}

// Plays effects 2 and 3; effects 0 and 1 belong to the opening in Activate. An unset function
// means no effects.
void StageClearPanel::ShowClearParticle() {
    if (particles) {
        particles(2);
        particles(3);
    }
}

void StageClearPanel::HideButton() {
    ShowPart(nextButton, false);
    ShowPart(rewardButton, false);
}

void StageClearPanel::Activate() {
    Start();
    // Swipes stay off until Deactivate turns them on again.
    SetCanTouch(false);
    engine::Handle<StageClearPanel> self(this);
    // The delays are nested, so they add up: effect 0 at 0.4 s, effect 1 at 0.5 s, and the panel
    // or the phone skin offer at 1.15 s. Each step looks the panel up again through the handle,
    // since it may be gone by then.
    QuillonUtilities::ComponentExtentsions::Delay(*this, 0.4f, [self] {
        StageClearPanel* p = self.Get();
        if (!p) return;
        if (p->particles) p->particles(0);
        QuillonUtilities::ComponentExtentsions::Delay(*p, 0.1f, [self] {
            if (StageClearPanel* q = self.Get(); q && q->particles) q->particles(1);
        });
        QuillonUtilities::ComponentExtentsions::Delay(*p, 0.75f, [self] {
            StageClearPanel* q = self.Get();
            if (!q) return;
            MyGameManager* manager = MyGameManager::Instance();
            // Read only now, at the end of the delays. OfferPhoneSkin calls ShowClearPanel itself,
            // hence the return: going on would draw the coins and start the animation twice.
            if (manager && manager->skinInfoInGetStage) {
                q->StartRoutine(q->OfferPhoneSkin());
                return;
            }
            q->ShowClearPanel();
        });
    });
}

// The phone skin a treasure box revealed, before the reward; the reward follows once its window
// has closed (taken or declined, the pending skin is cleared).
engine::Routine StageClearPanel::OfferPhoneSkin() {
    MyGameManager* manager = MyGameManager::Instance();
    if (UIManager* ui = manager ? manager->GetUIManager() : nullptr) ui->showPhoneSkinWindowEvent.Raise();
    PhoneSkinGetWindow* window = phoneSkinGetWindow.Get();
    if (window) window->Show();
    // A window that is missing or did not open is passed over, so the reward still follows. The
    // wait also ends if the window is destroyed while open.
    if (window && window->IsOpen()) {
        engine::Handle<PhoneSkinGetWindow> w(window);
        engine::Until closed{[w] { return !w || !w->IsOpen(); }};
        co_await closed;
    }
    // Without this reset the next clear would find the same skin pending and offer it again. The
    // manager is fetched anew because the wait may have outlasted it.
    if (MyGameManager* m = MyGameManager::Instance()) m->skinInfoInGetStage.reset();
    ShowClearPanel();
}

// Fixes what this clear is worth and prepares the screen before the animation starts. The order
// matters: ShowAnimation reads isShowPointGauge, and SuggestRestart later pays from getCoinNum and
// bonusCoinNum.
void StageClearPanel::ShowClearPanel() {
    MyGameManager* manager = MyGameManager::Instance();
    FlowServices* services = manager ? &manager->Services() : nullptr;
    isBonus = services && services->bonusTime->IsBonusTime();
    Show(bonusTimeIcon, isBonus);

    flow::IAdPolicy* ads = services ? services->adPolicy.get() : nullptr;
    if (auto* reward = rewardButton.Get()) {
        if (ads && ads->IsRewardVideoLoaded()) {
            reward->SetInteractable(true);
        } else if (manager) {
            // With no video loaded the button is shown but cannot be pressed; a routine on the
            // manager enables it once one is ready. The routine of an earlier showing is stopped
            // first, so at most one is tracked by the handle, which Deactivate also uses to stop
            // it.
            reward->SetInteractable(false);
            engine::Handle<QuillonUtilities::UGUIButton> button(reward);
            engine::Handle<MyGameManager> game(manager);
            manager->StopRoutine(interactableControlCoroutine);
            interactableControlCoroutine = QuillonUtilities::ComponentExtentsions::WaitUntil(
                *manager,
                [game] { return game && game->Services().adPolicy->IsRewardVideoLoaded(); },
                [button] {
                    if (button) button->SetInteractable(true);
                });
        }
    }

    const bool skipped = manager && manager->IsSkipStage;
    // This also decides whether ShowAnimation adds points at all, so a gauge that is not shown
    // does not fill. A skipped stage hides the gauge and adds nothing, whatever this says.
    isShowPointGauge = services && services->skinData->HasLockedSkin(1);
    if (auto* gauge = pointGauge.Get()) {
        gauge->Refresh();
        gauge->GetGameObject().SetActive(isShowPointGauge && !skipped);
    }

    // The panel is reused from clear to clear. A flag left true would hold back the bonus time
    // offer and could bring up the free skin window again.
    isPointMax = false;
    willPointMax = false;
    engine::RandomSource& random = GetScene().Random();
    // The upper bound is not included, so this gives 15 to 34. With the level system the first
    // draw is replaced by the second, which still takes two numbers from the random source.
    getCoinNum = random.Range(15, 35);
    if (UseLevelSystem()) getCoinNum = random.Range(45, 60);
    StageFacade* facade = manager ? manager->Stage() : nullptr;
    if (flow::IStageData* stage = facade ? facade->CurrentStage() : nullptr; stage && stage->IsCoinStage()) getCoinNum += random.Range(15, 25);
    // The bonus is kept apart from the base because the video multiplies the base alone. A base of
    // 20 in bonus time gives a bonus of 40, so the label reads +60 while the video label reads
    // +200 at the default rate of 10.
    bonusCoinNum = isBonus ? 2 * getCoinNum : 0;
    if (auto* text = coinNum.Get()) text->SetText("+" + std::to_string(getCoinNum + bonusCoinNum));
    if (auto* text = rewardCoinNumText.Get()) text->SetText("+" + std::to_string(coin_count::SaturatingMul(getCoinNum, rewardCoinRate)));

    if (auto* label = clearedLevelText.Get(); label && manager) {
        // The level counter has already moved on to the next stage.
        const int cleared = std::max(1, manager->CurrentLevel() - 1);
        // Turns a running stage count into a level, rounding up. If MaxStageIndex were 4, stages 5
        // to 8 would give 2: (5 - 1) / 4 + 1 and (8 - 1) / 4 + 1 both come to 2.
        const int shown = UseLevelSystem() ? (cleared - 1) / MyGameManager::MaxStageIndex + 1 : cleared;
        label->SetText(LevelLabel(shown, LanguageTranslater::GetLang()));
    }
    // The message and the buttons are taken away before the base class activates the panel, so the
    // animation can bring them in one by one.
    Scale(message.Get(), 0.0f);
    HideButton();

    GameStatePanel::Activate();
    engine::Handle<engine::GameObject> loop = clearParticle;
    QuillonUtilities::ComponentExtentsions::Delay(*this, 1.0f, [loop] { Show(loop, true); });
    StartRoutine(ShowAnimation());
}

// Brings the screen in by steps: message, gauge, roulette if the gauge fills, then the buttons.
// SuggestRestart does not wait for it, so a press may come while later steps are still running.
engine::Routine StageClearPanel::ShowAnimation() {
    screen_sounds::Play("Completed", 0.3f);
    const bool levelSystem = UseLevelSystem();
    const engine::AnimationCurve* curve =
        MyAnimationCurves::Instance().GetAnimationCurve(levelSystem ? MyAnimationCurveType::Bounce : MyAnimationCurveType::Scale);
    MyGameManager* manager = MyGameManager::Instance();
    const bool skipped = manager && manager->IsSkipStage;
    StageClearPointGauge* gauge = pointGauge.Get();
    if (!skipped && isShowPointGauge && gauge) {
        const int points = CalculatePointsForGauge();
        // Worked out from the points held before AddPoint runs. At 85 points, 17 more make 102 and
        // the gauge will fill; at 82 they make 99 and it will not.
        willPointMax = points > 0 && gauge->CurrentPoint() + points >= kMaxPoint;
        engine::Handle<StageClearPointGauge> g(gauge);
        // With the level system the delay equals the message's 0.75 s, so the gauge starts to move
        // as the message stops. Otherwise both start together.
        QuillonUtilities::ComponentExtentsions::Delay(*this, levelSystem ? 0.75f : 0.0f, [g, points] {
            if (g) g->AddPoint(points);
        });
    }
    const float scaleTime = levelSystem ? 0.75f : 0.3f;
    engine::Handle<engine::GameObject> msg = message;
    engine::Routine grow = QuillonUtilities::VellUtilities::FloatLerp(scaleTime, [msg, curve](float t) {
                               // The message jumps from 0 to about full size and grows from there,
                               // reaching 1.6 where the curve gives 1. Without a curve the growth
                               // is linear.
                               Scale(msg.Get(), 1.0f + 0.6f * (curve ? curve->Evaluate(t) : t));
                           }).Run();
    co_await std::move(grow);
    // A skipped stage shows the message and no buttons; SuggestRestart has its own short wait for
    // that case.
    if (skipped) co_return;

    // The buttons are held back until the gauge has reported full and the roulette has finished.
    // With the roulette off, the full gauge is dealt with in SuggestRestart, after the choice.
    if (manager && manager->IsAvailableRulet && willPointMax) {
        engine::Until full{[this] { return isPointMax; }};
        co_await full;
        MyGameManager* m = MyGameManager::Instance();
        if (m) {
            engine::Routine spin = m->Services().roulette->SuggestSpin();
            co_await std::move(spin);
        }
        if (auto* g = pointGauge.Get()) g->HideText();
    }
    co_await engine::Seconds(0.5);

    QuillonUtilities::UGUIButton* reward = rewardButton.Get();
    if (reward) {
        // Set to zero before the object becomes active, so the button does not flash at full size
        // before it pops up.
        reward->GetRectTransform().SetScale({0, 0});
        reward->GetGameObject().SetActive(true);
    }
    // Without the level system the next button appears together with the reward button. With it,
    // the next button comes last, so the video is on offer alone for a while.
    if (!levelSystem) {
        ShowPart(nextButton, true);
        if (auto* group = nextButtonGroup.Get()) group->SetAlpha(1.0f);
    }
    engine::Handle<QuillonUtilities::UGUIButton> r(reward);
    engine::Routine pop = QuillonUtilities::VellUtilities::FloatLerp(0.3f, [r](float t) {
                              const float s = QuillonUtilities::Easing::OutBack(t);
                              if (r) r->GetRectTransform().SetScale({s, s});
                          }).Run();
    co_await std::move(pop);
    co_await engine::Seconds(0.25);
    if (manager && manager->CurrentLevel() > 7) {
        if (auto* promotion = crossPromotionAdPlayer.Get()) promotion->Play();
    }
    if (levelSystem) {
        ShowPart(nextButton, true);
        engine::Handle<engine::CanvasGroup> group = nextButtonGroup;
        if (auto* g = group.Get()) g->SetAlpha(0.0f);
        co_await engine::Seconds(0.55);
        engine::Routine fade = QuillonUtilities::VellUtilities::FloatLerp(0.5f, [group](float t) {
                                   // The fifth power keeps the button almost invisible for most of
                                   // the fade: halfway through, alpha is only about 0.03.
                                   if (auto* g = group.Get()) g->SetAlpha(t * t * t * t * t);
                               }).Run();
        co_await std::move(fade);
    }
}

// The waits run on the manager, not on this panel, so they must be stopped through it. Clearing
// the handles afterwards lets this be called again without harm, as SuggestRestart and Deactivate
// both do.
void StageClearPanel::StopButtonWaits() {
    if (MyGameManager* manager = MyGameManager::Instance()) {
        manager->StopRoutine(nextWait);
        manager->StopRoutine(rewardWait);
    }
    nextWait = {};
    rewardWait = {};
}

// Ends only when the player has chosen, been paid and been through the offers that apply. After
// the longer waits the manager is fetched again, and the routine stops if it has gone.
engine::Routine StageClearPanel::SuggestRestart() {
    MyGameManager* manager = MyGameManager::Instance();
    if (!manager) co_return;
    // A skipped stage pays no coins and makes no offers; the message just stays for two seconds.
    if (manager->IsSkipStage) {
        HideButton();
        co_await engine::Seconds(2.0);
        co_return;
    }
    struct Choice {
        bool done = false;
        bool rewarded = false;
    };
    // Shared with the button and video callbacks, which may run after this routine has been
    // destroyed.
    auto choice = std::make_shared<Choice>();
    engine::Handle<StageClearPanel> self(this);
    engine::Handle<MyGameManager> game(manager);
    StopButtonWaits();
    if (auto* next = nextButton.Get()) {
        nextWait = QuillonUtilities::ComponentExtentsions::WaitAction(*manager, next->OnClickEvent, [choice] { choice->done = true; });
    }
    if (auto* reward = rewardButton.Get()) {
        rewardWait = QuillonUtilities::ComponentExtentsions::WaitAction(*manager, reward->OnClickEvent, [self, game, choice] {
            StageClearPanel* p = self.Get();
            MyGameManager* m = game.Get();
            if (!p || !m) return;
            // Both buttons go before the video starts, so no second choice can be made while it
            // plays. If the video brings no reward, only the next button returns.
            p->HideButton();
            m->Services().adPolicy->ShowRewardVideo(
                "GetCoin",
                [self, choice] {
                    // Changes the member itself, so GetCoinNum reports the multiplied amount from
                    // here on: 20 becomes 200. The bonus is not added on this path.
                    if (StageClearPanel* q = self.Get()) q->getCoinNum = coin_count::SaturatingMul(q->getCoinNum, q->rewardCoinRate);
                    choice->rewarded = true;
                    choice->done = true;
                },
                [self] {
                    // The reward button stays hidden; the base is paid at the next button.
                    if (StageClearPanel* q = self.Get()) ShowPart(q->nextButton, true);
                });
        });
    }
    engine::Until chosen{[choice] { return choice->done; }};
    co_await chosen;
    StopButtonWaits();
    HideButton();

    MyUserDataManager* data = MyUserDataManager::Instance();
    auto landed = std::make_shared<bool>(false);
    const auto onLanded = [landed] { *landed = true; };
    if (choice->rewarded) {
        if (data) data->PresentCoin(getCoinNum, onLanded);
    } else {
        if (data) data->PresentCoin(coin_count::SaturatingAdd(getCoinNum, bonusCoinNum), onLanded);
        // Without the level system the next button does not wait for the coins to land. The flag
        // is shared because onLanded can then be called long after this routine has moved on.
        if (!UseLevelSystem()) *landed = true;
    }
    // With no user data nobody would call onLanded, and the wait below would never end.
    if (!data) *landed = true;
    engine::Until flown{[landed] { return *landed; }};
    co_await flown;
    if (auto* promotion = crossPromotionAdPlayer.Get()) promotion->Hide();
    co_await engine::Seconds(0.3);

    manager = MyGameManager::Instance();
    if (!manager) co_return;
    FlowServices& services = manager->Services();
    // Bonus time gives way to a gauge that is full or about to be, so that two rewards do not
    // follow one clear. willPointMax covers the time when the fill is still running.
    if (services.bonusTime->CanStart() && !isPointMax && !willPointMax && startBonusTimePanel && startBonusTimeButton) {
        if (container) container->GetGameObject().SetActive(false);
        QuillonUtilities::UGUIButton* start = startBonusTimeButton.Get();
        // The button stays at zero size for 1.25 s and then pops up.
        start->GetRectTransform().SetScale({0, 0});
        Show(startBonusTimePanel, true);
        co_await engine::Seconds(1.25);
        engine::Handle<QuillonUtilities::UGUIButton> s(start);
        engine::Routine pop = QuillonUtilities::VellUtilities::FloatLerp(0.3f, [s](float t) {
                                  const float k = QuillonUtilities::Easing::OutBack(t);
                                  if (s) s->GetRectTransform().SetScale({k, k});
                              }).Run();
        co_await std::move(pop);
        // If the button was destroyed meanwhile there is no press to wait for, and bonus time
        // starts without one.
        if (s) {
            engine::Routine pressed = QuillonUtilities::VellUtilities::WaitAction(s->OnClickEvent);
            co_await std::move(pressed);
        }
        Show(startBonusTimePanel, false);
        if (MyGameManager* m = MyGameManager::Instance()) m->Services().bonusTime->StartBonusTime();
    }
    manager = MyGameManager::Instance();
    if (!manager) co_return;
    // The free skin of a full gauge when the roulette is off. The gauge reports full at the end of
    // its fill, which a quick player's choice can beat: the skin is not lost for that.
    if (willPointMax && !manager->IsAvailableRulet && getSkinWindow) {
        engine::Until full{[this] { return isPointMax; }};
        co_await full;
        if (container) container->GetGameObject().SetActive(false);
        if (GetSkinWindow* window = getSkinWindow.Get()) window->Show();
        engine::Handle<GetSkinWindow> w = getSkinWindow;
        engine::Until closed{[w] { return !w || !w->IsOpen(); }};
        co_await closed;
        // The container was hidden so that the skin window stands alone; it returns for the steps
        // that follow.
        if (container) container->GetGameObject().SetActive(true);
    }
    manager = MyGameManager::Instance();
    if (!manager) co_return;
    // With the level system the rating is not asked for here. The level tested is the counter as
    // it stands now, already past the stage just cleared.
    if (!UseLevelSystem() && IsShowRateWindow(manager->CurrentLevel())) manager->Services().ratingDialog->ShowRateDialog();
    flow::IChallengeMode& challenge = *manager->Services().challenge;
    if (challenge.IsAvailableChallengeMode()) challenge.OfferUnlockedChallenge(manager->CurrentLevel());
}

void StageClearPanel::Deactivate() {
    Show(clearParticle, false);
    if (auto* promotion = crossPromotionAdPlayer.Get()) promotion->Hide();
    SetCanTouch(true);
    StopButtonWaits();
    if (MyGameManager* manager = MyGameManager::Instance()) manager->StopRoutine(interactableControlCoroutine);
    // The bonus time offer hides the container and leaves it hidden, so it is put back here for
    // the next clear.
    if (container) container->GetGameObject().SetActive(true);
    GameStatePanel::Deactivate();
}
