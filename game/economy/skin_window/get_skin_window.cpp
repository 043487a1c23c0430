/*
 * Runs the window that offers one skin, either free or for a rewarded video. Show resets the views
 * and starts two waits: one enables the reward button when a video is loaded, the other brings in
 * the no-thanks button. A press leads through GetFloorSkin or GetSocketSkin to Give, which unlocks
 * and applies the skin, and then to Finish, which swaps the buttons. The member given links these
 * steps: Show clears it, and the no-thanks wait reads it to see whether it is still needed. Close
 * ends both waits.
 */
#include "game/economy/skin_window/get_skin_window.h"

#include "engine/core/game_object.h"
#include "game/economy/my_user_data_manager.h"
#include "game/economy/skin_data_manager.h"
#include "game/economy/skin_thumbnail_sprite.h"
#include "game/flow/my_game_manager.h"
#include "game/kit/component_extentsions.h"
#include "game/kit/vell_utilities.h"
#include "game/persistence/stored_keys.h"

namespace {

MyGameManager* Manager() { return MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr; }

bool VideoLoaded() {
    MyGameManager* manager = Manager();
    return manager && manager->Services().adPolicy->IsRewardVideoLoaded();
}

// Takes handles to objects as well as to components; for a component it switches the object that
// carries it. An empty handle is skipped, so optional scene parts need no check at the call.
template <class T>
void Shown(const engine::Handle<T>& h, bool on) {
    if (T* p = h.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            p->SetActive(on);
        } else {
            p->GetGameObject().SetActive(on);
        }
    }
}

}  // namespace

// The stored flag is created at first use and kept, so later reads and writes go through the same
// object.
RegisterBoolParameter& GetSkinWindow::FirstGetSkinFlag() {
    if (!isFirstGetSkin) isFirstGetSkin = std::make_unique<RegisterBoolParameter>(stored_keys::kIsFirstGetSkin);
    return *isFirstGetSkin;
}

// Without a game manager the remote switch counts as on, and the stored flag alone decides.
bool GetSkinWindow::IsFirstGetSkin() {
    MyGameManager* manager = Manager();
    return (!manager || manager->CanFreeGetSkin) && FirstGetSkinFlag().GetValue();
}

void GetSkinWindow::Start() {
    // Show calls Start as well, so the listeners are ready however early the window opens; this
    // flag keeps them from being added twice, which would make one press count double.
    if (bound) return;
    bound = true;
    engine::Handle<GetSkinWindow> self(this);
    if (auto* reward = rewardButton.Get()) reward->AddListener([self] {
        if (self) self->OnPressReward();
    });
    for (auto* button : {noThanksButton.Get(), closeButton.Get()}) {
        if (button) button->AddListener([self] {
            if (self) self->Close();
        });
    }
}

bool GetSkinWindow::IsOpen() const {
    const engine::GameObject* w = window.Get();
    return w && w->ActiveSelf();
}

void GetSkinWindow::WaitUntilLoaded() {
    QuillonUtilities::UGUIButton* reward = rewardButton.Get();
    if (!reward) return;
    // A free skin needs no video, so the button works at once in that case.
    if (IsFirstGetSkin() || VideoLoaded()) {
        reward->SetInteractable(true);
        return;
    }
    reward->SetInteractable(false);
    MyGameManager* manager = Manager();
    if (!manager) return;
    // Ends an earlier wait before its handle is overwritten; otherwise it would run on with
    // nothing left to stop it by.
    manager->StopRoutine(interactableControlCoroutine);
    engine::Handle<QuillonUtilities::UGUIButton> button(reward);
    interactableControlCoroutine = QuillonUtilities::ComponentExtentsions::WaitUntil(*manager, [] { return VideoLoaded(); }, [button] {
        if (button) button->SetInteractable(true);
    });
}

void GetSkinWindow::Show() {
    Start();
    // Cleared before the routine below starts, since a skin left from an earlier showing would
    // make it give up.
    given = nullptr;
    const bool free = IsFirstGetSkin();
    Shown(window, true);
    Shown(rewardButton, true);
    Shown(suggestSkinGetMessage, true);
    Shown(skinUnlockMessage, false);
    Shown(noThanksButton, false);
    Shown(closeButton, false);
    Shown(floorView, false);
    Shown(socketView, false);
    Shown(rewardButtonMessages[0], free);
    Shown(rewardButtonMessages[1], !free);
    WaitUntilLoaded();
    // The free offer has no way to decline: the close button appears once the reward has been
    // taken.
    if (free) return;
    engine::Handle<QuillonUtilities::UGUIButton> noThanks = noThanksButton;
    engine::Handle<GetSkinWindow> self(this);
    // The handles are passed as parameters because a coroutine keeps its parameters in its own
    // frame, while captures would sit in the temporary lambda, gone by the time the delay ends.
    StartRoutine([](engine::Handle<GetSkinWindow> self, engine::Handle<QuillonUtilities::UGUIButton> n) -> engine::Routine {
        co_await engine::Seconds(kNoThanksDelay);
        // A skin may have been given during the delay, and the button must then stay hidden.
        if (!n || !self || self->given) co_return;
        n->GetGameObject().SetActive(true);
        engine::Handle<engine::CanvasGroup> g(n->GetGameObject().GetComponent<engine::CanvasGroup>());
        engine::Routine fade = QuillonUtilities::VellUtilities::FloatLerp(kNoThanksFade, [g](float t) {
                                   // The fade starts slowly and ends half opaque: t = 0.5 gives an
                                   // alpha of 0.125 and t = 1 gives 0.5.
                                   if (g) g->SetAlpha(0.5f * t * t);
                               }).Run();
        co_await std::move(fade);
    }(self, noThanks));
}

void GetSkinWindow::OnPressReward() {
    if (IsFirstGetSkin()) {
        MyGameManager* manager = Manager();
        // Any value other than "Floor", or no manager at all, leads to the plug skin.
        const bool floor = manager && manager->SkinOfPresentBox == "Floor";
        if (floor) {
            GetFloorSkin();
        } else {
            GetSocketSkin();
        }
        // Cleared after the gift, so the next press takes the video path.
        FirstGetSkinFlag().SetValue(false);
        return;
    }
    MyGameManager* manager = Manager();
    if (!manager) return;
    // Hidden while the video is requested so that a second press cannot ask for another; the
    // second callback brings it back.
    Shown(rewardButton, false);
    engine::Handle<GetSkinWindow> self(this);
    manager->Services().adPolicy->ShowRewardVideo(
        "GetSkin",
        [self] {
            if (GetSkinWindow* w = self.Get()) w->GetFloorSkin();
        },
        [self] {
            GetSkinWindow* w = self.Get();
            if (!w) return;
            Shown(w->rewardButton, true);
            w->WaitUntilLoaded();
        });
}

// Picks, shows, unlocks and equips one locked skin. When the group has none left it calls itself
// for the other group with fallBack off, so the search ends after two tries: Give(true, true),
// then Give(false, false), then null.
const SkinInfo* GetSkinWindow::Give(bool floor, bool fallBack) {
    Cordane::SkinDataManager* skins = Cordane::SkinDataManager::Instance();
    if (!skins) return nullptr;
    const SkinGroup group = floor ? SkinGroup::Background : SkinGroup::Plug;
    const SkinInfo* info = skins->GetLockedSkin(group);
    if (!info) return fallBack ? Give(!floor, false) : nullptr;
    Shown(floorView, floor);
    Shown(socketView, !floor);
    if (engine::Image* picture = (floor ? floorSkinImage : socketSkinImage).Get()) {
        picture->SetSprite(SkinThumbnail(*info));
        picture->SetColor(color);
    }
    skins->Unlock(group, info->id);
    // The new skin is put to use straight away, without asking the player to select it.
    skins->UpdateCurrentSkin(group, SkinData{group, info->id, 0});
    MyGameManager* manager = Manager();
    StageFacade* facade = manager ? manager->Stage() : nullptr;
    if (floor) {
        if (auto* generator = facade ? facade->Generator() : nullptr; generator && !info->skins.empty()) {
            generator->UpdateBackgroundSkin(info->skins[0]);
        }
    } else if (facade) {
        facade->UpdateSkin(info->skins);
    }
    if (MyUserDataManager* data = MyUserDataManager::HasInstance() ? MyUserDataManager::Instance() : nullptr) data->OnRewardSkinGet();
    return info;
}

const SkinInfo* GetSkinWindow::GetFloorSkin() {
    given = Give(true, true);
    Finish();
    return given;
}

const SkinInfo* GetSkinWindow::GetSocketSkin() {
    given = Give(false, true);
    Finish();
    return given;
}

// Reads given, so it must run after Give's result has been stored there.
void GetSkinWindow::Finish() {
    Shown(rewardButton, false);
    Shown(noThanksButton, false);
    Shown(suggestSkinGetMessage, false);
    Shown(skinUnlockMessage, given != nullptr);
    // The window can always be closed: after the skin (or when none was left), the close button.
    Shown(closeButton, true);
}

void GetSkinWindow::Close() {
    Shown(window, false);
    // This wait was started on the manager, so the window's own StopAllRoutines would not reach
    // it.
    if (MyGameManager* manager = Manager()) manager->StopRoutine(interactableControlCoroutine);
    interactableControlCoroutine = {};
    StopAllRoutines();
}
