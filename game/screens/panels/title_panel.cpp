/*
 * Runs the title screen, from the black cover to the first touch. Activate resets the labels and
 * buttons to their hidden state and starts ShowAfterInitialized, which waits for the game manager
 * and then lets Show fade the cover and slide the buttons in. Separately, Start subscribes
 * AfterFetch to the end of the manager's fetch, and that picks the skin button Show will use.
 * SuggestGameStart is a wait of its own that ends when the player touches the screen.
 */
#include "game/screens/panels/title_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/my_user_data_manager.h"
#include "game/flow/my_game_manager.h"
#include "game/framework/store/purchase_manager.h"
#include "game/kit/easing.h"
#include "game/kit/vell_utilities.h"
#include "game/power/swipe_getter.h"
#include "game/screens/language_translater.h"
#include "game/screens/panels/level_label.h"

namespace {

// May return null, so callers test the result before using it.
MyGameManager* Manager() { return MyGameManager::Instance(); }

void SetShown(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void TitlePanel::Start() {
    if (engine::CanvasGroup* cover = blackPanel.Get()) cover->GetGameObject().SetActive(true);
    // The flag is set only when a manager was found, so a later Start can still subscribe, but
    // never twice.
    if (MyGameManager* manager = Manager(); manager && !afterFetchRegistered) {
        afterFetchRegistered = true;
        engine::Handle<TitlePanel> self(this);
        manager->EndFetchEvent().Add([self] {
            if (TitlePanel* p = self.Get()) p->AfterFetch();
        });
    }
}

void TitlePanel::AfterFetch() {
    MyGameManager* manager = Manager();
    if (!manager) return;
    // Switches the object, while Activate and Show change only the hint's alpha. The hint is
    // therefore seen only when the setting allows it and Show has reached that step.
    if (auto* hint = startText.Get()) hint->GetGameObject().SetActive(manager->DisplayTapToStartText);
    skinButtonType = manager->SkinButtonType;
    // Cleared before the range check, so a bad type leaves both handles empty and Show skips the
    // skin button. The type must fit both lists: with two buttons and one mark, type 1 is refused.
    transSkinViewerButton = nullptr;
    skinUnlockNotification = nullptr;
    if (skinButtonType < 0 || skinButtonType >= static_cast<int>(transSkinViewerButtons.size()) ||
        skinButtonType >= static_cast<int>(skinUnlockNotifications.size())) {
        engine::Log::Warning("title: no skin button of type " + std::to_string(skinButtonType) + "; the skin button is not shown");
        return;
    }
    transSkinViewerButton = transSkinViewerButtons[skinButtonType];
    skinUnlockNotification = skinUnlockNotifications[skinButtonType];
    if (Cordane::NotiifcationMark* mark = skinUnlockNotification.Get()) mark->SetCondition([] { return SkinMarkCondition(); });
}

// Static, so the mark can keep it as a condition without holding the panel. It needs both a locked
// skin and enough coins for one; having exactly the price is enough.
bool TitlePanel::SkinMarkCondition() {
    MyGameManager* manager = Manager();
    MyUserDataManager* data = MyUserDataManager::Instance();
    if (!manager || !data) return false;
    const flow::ISkinData& skins = *manager->Services().skinData;
    const bool locked = skins.HasLockedSkin(1) || skins.HasLockedSkin(0);
    return locked && data->CurrentCoinNum() >= manager->SkinPrice;
}

void TitlePanel::InitSuggestNoAdsPanel() {
    if (auto* close = suggestNoAdsPanelCloseButton.Get()) {
        // The listener copies the handle of the offer's panel, so it does not depend on this
        // object still being there.
        engine::Handle<engine::GameObject> panel = suggestNoAdsPanel;
        close->AddListener([panel] { SetShown(panel, false); });
    }
    MyUserDataManager* data = MyUserDataManager::Instance();
    // Once the removal of adverts is owned the offer is never made again.
    const bool owned = VedazEvarav::Store::PurchaseManager::Instance().HasProduct(VedazEvarav::Store::PurchaseManager::RemoveAdsProductId);
    // Without user data the offer stays hidden.
    SetShown(suggestNoAdsPanel, data && data->IsSecondOpenGame() && !owned);
}

// Hides first and reveals later: what is switched off here comes back in Show, and only if its
// conditions hold. The layout is set before the base class activates the panel.
void TitlePanel::Activate() {
    MyGameManager* manager = Manager();
    // Falls back to level 1 when there is no manager.
    const int level = manager ? (manager->UseLevelSystem ? manager->CurrentDisplayLevel() : manager->CurrentLevel()) : 1;
    if (auto* label = currentLevelText.Get()) label->SetText(LevelLabel(level, LanguageTranslater::GetLang()));
    for (const auto& b : transSkinViewerButtons) {
        if (b) b->GetGameObject().SetActive(false);
    }
    if (auto* hint = startText.Get()) hint->SetAlpha(0.0f);
    // Shown again only when it slides in (never during a challenge).
    if (auto* challenge = challengeMenuOpenButton.Get()) {
        challenge->GetRectTransform().SetAnchoredPosition(kChallengeHidden);
        challenge->GetGameObject().SetActive(false);
    }
    SetShown(challengeNotification, false);

    GameStatePanel::Activate();
    if (engine::CanvasGroup* cover = blackPanel.Get()) {
        cover->SetAlpha(1.0f);
        // The cover is made opaque even when it stays hidden. With no manager it is shown.
        cover->GetGameObject().SetActive(!manager || ShowsBlackCover(manager->IsAdAfterShowNextStage, manager->IsMoveCamera));
    }
    SetShown(loadingText, !manager || !manager->IsInitialized());
    StartRoutine(ShowAfterInitialized());
}

void TitlePanel::Deactivate() {
    if (engine::CanvasGroup* cover = blackPanel.Get()) cover->GetGameObject().SetActive(false);
    GameStatePanel::Deactivate();
}

engine::Routine TitlePanel::ShowAfterInitialized() {
    // A manager that does not exist counts as ready, so the wait cannot hang; HasInstance is asked
    // before Instance.
    engine::Until initialized{[] {
        MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr;
        return !manager || manager->IsInitialized();
    }};
    co_await initialized;
    SetShown(loadingText, false);
    co_await engine::Seconds(0.1);
    co_await Show();
}

// Each step follows the last: cover, stage id, start hint, skin button, challenge button. An early
// return leaves the later buttons hidden, as Activate set them.
engine::Routine TitlePanel::Show() {
    if (engine::CanvasGroup* cover = blackPanel.Get()) {
        engine::Handle<engine::CanvasGroup> c(cover);
        engine::Routine fade = QuillonUtilities::VellUtilities::FloatLerp(kCoverFadeTime, [c](float t) {
                                   // The cover clears slowly at first: halfway through the fade it
                                   // is still at 0.75. It is then switched off.
                                   if (c) c->SetAlpha(1.0f - t * t);
                               }).Run();
        co_await std::move(fade);
        if (c) c->GetGameObject().SetActive(false);
    }
    MyGameManager* manager = Manager();
    if (auto* id = stageIdText.Get()) {
        StageFacade* facade = manager ? manager->Stage() : nullptr;
        flow::IStageData* stage = facade ? facade->CurrentStage() : nullptr;
        id->SetText("ID : " + (stage ? stage->Name() : std::string()));
    }
    co_await engine::Seconds(kStartTextDelay);
    if (auto* hint = startText.Get()) hint->SetAlpha(1.0f);
    // Fetched again because the manager may have gone during the delay. Below level 5, or during a
    // challenge, the title ends here with just the hint.
    manager = Manager();
    if (!manager || manager->CurrentLevel() < 5 || manager->Services().challenge->IsChallengeMode()) co_return;
    if (QuillonUtilities::UGUIButton* button = transSkinViewerButton.Get()) {
        button->GetGameObject().SetActive(true);
        if (Cordane::NotiifcationMark* mark = skinUnlockNotification.Get()) mark->Show();
        engine::RectTransform& rect = button->GetRectTransform();
        // The two kinds of button come in from opposite sides: type 1 moves right from x 0 to 150,
        // type 0 moves left from 250 to 100. Another type that passed the range check would appear
        // without sliding.
        if (skinButtonType == 1) Slide(rect, {0, -90}, {150, -90}, false);
        if (skinButtonType == 0) Slide(rect, {250, -388}, {100, -388}, false);
    }
    flow::IChallengeMode& challenge = *manager->Services().challenge;
    // The challenge button needs level 7 or more, two levels later than the skin button.
    if (manager->CurrentLevel() > 6 && challenge.IsAvailableChallengeMode()) {
        SetShown(challengeNotification, challenge.HasNotPlayChallenge(manager->CurrentLevel()));
        if (auto* button = challengeMenuOpenButton.Get()) {
            button->GetGameObject().SetActive(true);
            Slide(button->GetRectTransform(), kChallengeHidden, {65, -234}, true);
        }
    }
}

// Places the rect at the start at once, so it is not seen at its old position, then moves it in a
// separate routine without making the caller wait. Linear motion from 0 to 150 is at 75 halfway;
// with backOut it overshoots the target and settles back.
void TitlePanel::Slide(engine::RectTransform& rect, glm::vec2 from, glm::vec2 to, bool backOut) {
    engine::Handle<engine::RectTransform> r(&rect);
    rect.SetAnchoredPosition(from);
    StartRoutine(QuillonUtilities::VellUtilities::FloatLerp(kSlideTime, [r, from, to, backOut](float t) {
                     if (r) r->SetAnchoredPosition(from + (to - from) * (backOut ? QuillonUtilities::Easing::OutBack(t) : t));
                 }).Run());
}

engine::Routine TitlePanel::SuggestGameStart() {
    auto started = std::make_shared<bool>(false);
    // Kept in the routine's own frame, so the subscription lasts as long as the wait.
    QuillonUtilities::ScopedListener listening;
    bool viaSwipe = false;
    if (SwipeGetter* swipe = SwipeGetter::HasInstance() ? SwipeGetter::Instance() : nullptr) {
        listening = swipe->onTouchStart.Listen([started](glm::vec2) { *started = true; });
        viaSwipe = true;
    }
    engine::Handle<TitlePanel> self(this);
    engine::Until touched{[started, self, viaSwipe] {
        // The wait also ends if the panel is destroyed, which must be tested before self is used
        // below.
        if (*started || !self) return true;
        // With the swipe input present only its own event counts, and raw touches are not looked
        // at.
        if (viaSwipe) return false;
        // A scene without the drag input: any new touch.
        const engine::InputSystem* input = self->GetScene().GetSystem<engine::InputSystem>();
        return input && input->Phase() == engine::TouchPhase::Began;
    }};
    co_await touched;
}
