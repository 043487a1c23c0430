/*
 * Runs the offer of a pending phone skin from its first display to its closing. Show lays out the
 * offer and starts two timed routines, one for the reward button and one for the decline button. A
 * press on the reward button plays the video, whose first callback leads to GetSkin and whose
 * second brings the button back. The pending skin stays in the game manager through all of this,
 * and Close clears it.
 */
#include "game/economy/skin_window/phone_skin_get_window.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/skin_data_manager.h"
#include "game/economy/skin_thumbnail_sprite.h"
#include "game/flow/my_game_manager.h"
#include "game/kit/component_extentsions.h"
#include "game/kit/easing.h"
#include "game/kit/vell_utilities.h"

namespace {

MyGameManager* PhoneWindowGame() { return MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr; }

// Without a game manager the video counts as not loaded.
bool PhoneVideoLoaded() {
    MyGameManager* manager = PhoneWindowGame();
    return manager && manager->Services().adPolicy->IsRewardVideoLoaded();
}

// Switches a part on or off and ignores an empty handle. A GameObject is switched directly, while
// a component is switched through the object it sits on, hence the compile-time branch.
template <class T>
void ShowPhonePart(const engine::Handle<T>& h, bool on) {
    if (T* p = h.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            p->SetActive(on);
        } else {
            p->GetGameObject().SetActive(on);
        }
    }
}

}  // namespace

void PhoneSkinGetWindow::Start() {
    if (bound) return;
    bound = true;
    engine::Handle<PhoneSkinGetWindow> self(this);
    if (auto* reward = rewardButton.Get()) reward->AddListener([self] {
        if (self) self->OnPressReward();
    });
    for (auto* button : {gotSkinButton.Get(), noThanksButton.Get()}) {
        if (button) button->AddListener([self] {
            if (self) self->Close();
        });
    }
}

// Read from the window object itself, so there is no separate flag to keep in step with Show and
// Close.
bool PhoneSkinGetWindow::IsOpen() const {
    const engine::GameObject* w = window.Get();
    return w && w->ActiveSelf();
}

void PhoneSkinGetWindow::WaitUntilLoaded() {
    QuillonUtilities::UGUIButton* reward = rewardButton.Get();
    MyGameManager* manager = PhoneWindowGame();
    if (!reward || !manager) return;
    // Drops an earlier wait first, so that repeated calls, as after a video that gave no skin,
    // leave a single one running.
    manager->StopRoutine(interactableControlCoroutine);
    if (PhoneVideoLoaded()) {
        reward->SetInteractable(true);
        return;
    }
    reward->SetInteractable(false);
    // The wait runs on the game manager and not on this window, so it captures a handle to the
    // button and checks it before use.
    engine::Handle<QuillonUtilities::UGUIButton> button(reward);
    interactableControlCoroutine = QuillonUtilities::ComponentExtentsions::WaitUntil(*manager, [] { return PhoneVideoLoaded(); }, [button] {
        if (button) button->SetInteractable(true);
    });
}

void PhoneSkinGetWindow::Show() {
    MyGameManager* manager = PhoneWindowGame();
    if (!manager || !manager->skinInfoInGetStage) return;
    // Show may come before the component's own Start. The bound flag keeps the listeners from
    // being added twice.
    Start();
    ShowPhonePart(window, true);
    ShowPhonePart(suggestSkinGetMessage, true);
    ShowPhonePart(skinUnlockMessage, false);
    ShowPhonePart(noThanksButton, false);
    ShowPhonePart(gotSkinButton, false);
    ShowPhonePart(rewardButton, false);
    if (auto* picture = skinPicture.Get()) picture->SetSprite(SkinThumbnail(*manager->skinInfoInGetStage));
    ShowPhonePart(modelView, true);
    engine::Handle<PhoneSkinGetWindow> self(this);
    // The handle is passed as a parameter and not captured: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    StartRoutine([](engine::Handle<PhoneSkinGetWindow> self) -> engine::Routine {
        co_await engine::Seconds(kButtonDelay);
        if (!self) co_return;
        QuillonUtilities::UGUIButton* reward = self->rewardButton.Get();
        if (!reward) co_return;
        engine::Handle<QuillonUtilities::UGUIButton> r(reward);
        // Scaled to 0 before it is switched on, so the button doesn't flash at full size before it
        // grows.
        reward->GetRectTransform().SetScale({0, 0});
        reward->GetGameObject().SetActive(true);
        self->WaitUntilLoaded();
        engine::Routine grow = QuillonUtilities::VellUtilities::FloatLerp(0.5f, [r](float t) {
                                   const float s = QuillonUtilities::Easing::OutBack(t);
                                   if (r) r->GetRectTransform().SetScale({s, s});
                               }).Run();
        co_await std::move(grow);
    }(self));
    StartRoutine([](engine::Handle<PhoneSkinGetWindow> self) -> engine::Routine {
        co_await engine::Seconds(kNoThanksDelay);
        if (!self || !self->noThanksButton || self->gotSkinButton->GetGameObject().ActiveSelf()) co_return;
        QuillonUtilities::UGUIButton* n = self->noThanksButton.Get();
        n->GetGameObject().SetActive(true);
        engine::Handle<engine::CanvasGroup> g(n->GetGameObject().GetComponent<engine::CanvasGroup>());
        // The fade is quadratic and ends at half opacity: alpha is 0.125 at t = 0.5 and 0.5 at t =
        // 1.
        engine::Routine fade = QuillonUtilities::VellUtilities::FloatLerp(0.5f, [g](float t) {
                                   if (g) g->SetAlpha(0.5f * t * t);
                               }).Run();
        co_await std::move(fade);
    }(self));
}

void PhoneSkinGetWindow::OnPressReward() {
    MyGameManager* manager = PhoneWindowGame();
    if (!manager) return;
    // Hidden before the video is requested, so a second press can't ask for another one. After
    // GetSkin it stays hidden; the second callback shows it again and checks anew whether a video
    // is loaded.
    ShowPhonePart(rewardButton, false);
    engine::Handle<PhoneSkinGetWindow> self(this);
    manager->Services().adPolicy->ShowRewardVideo(
        "GetPhoneSkin",
        [self] {
            if (PhoneSkinGetWindow* w = self.Get()) w->GetSkin();
        },
        [self] {
            PhoneSkinGetWindow* w = self.Get();
            if (!w) return;
            ShowPhonePart(w->rewardButton, true);
            w->WaitUntilLoaded();
        });
}

void PhoneSkinGetWindow::GetSkin() {
    MyGameManager* manager = PhoneWindowGame();
    // The pending skin is checked again because the window may have been closed while the video
    // ran, and Close clears it.
    if (!manager || !manager->skinInfoInGetStage) return;
    const int id = manager->skinInfoInGetStage->id;
    if (Cordane::SkinDataManager* skins = Cordane::SkinDataManager::Instance()) {
        skins->Unlock(SkinGroup::Phone, id);
        skins->UpdateCurrentSkin(SkinGroup::Phone, SkinData{SkinGroup::Phone, id, 0});
    }
    StageFacade* facade = manager->Stage();
    // Comes after the current skin has been changed, so that the stage is updated with the new
    // choice already in place.
    if (auto* generator = facade ? facade->Generator() : nullptr) generator->UpdatePhoneSkin();
    ShowPhonePart(suggestSkinGetMessage, false);
    ShowPhonePart(skinUnlockMessage, true);
    ShowPhonePart(noThanksButton, false);
    ShowPhonePart(gotSkinButton, true);
}

void PhoneSkinGetWindow::Close() {
    ShowPhonePart(window, false);
    ShowPhonePart(modelView, false);
    MyGameManager* manager = PhoneWindowGame();
    if (manager) {
        manager->StopRoutine(interactableControlCoroutine);
        manager->skinInfoInGetStage.reset();
    }
    interactableControlCoroutine = {};
    // Raised last, so listeners find the window hidden, the wait stopped and the pending skin
    // cleared.
    OnClose.Raise();
}
