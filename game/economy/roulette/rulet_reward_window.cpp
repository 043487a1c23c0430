/*
 * Runs the roulette's prize window as coroutines. Init settles what will be paid and fills in the
 * picture and text; Activate then pops the parts up, waits for a button, pays and hides the parts.
 * Init must run before each Activate, because the payout uses info and skinInfo as Init left them.
 * Button listeners and the coin callback only set shared flags, which the waiting coroutine
 * checks. After Activate ends, IsEndRulet tells the caller whether the prize was declined.
 */
#include "game/economy/roulette/rulet_reward_window.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/my_user_data_manager.h"
#include "game/economy/skin_data_manager.h"
#include "game/economy/skin_thumbnail_sprite.h"
#include "game/flow/my_game_manager.h"
#include "game/kit/easing.h"
#include "game/kit/vell_utilities.h"
#include "game/screens/language_translater.h"

namespace {

using QuillonUtilities::Easing;

// A null object or one without a RectTransform is skipped, so the pop animation can call this with
// a handle that no longer resolves.
void SetPopScale(engine::GameObject* o, float s) {
    if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr) rect->SetScale({s, s});
}

template <class T>
void Show(const engine::Handle<T>& h, bool on) {
    if (T* p = h.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            p->SetActive(on);
        } else {
            p->GetGameObject().SetActive(on);
        }
    }
}

Cordane::SkinDataManager* Skins() { return Cordane::SkinDataManager::Instance(); }

}  // namespace

void RuletRewardWindow::Init(const RuletElement& element) {
    IsEndRulet = false;
    paidSkin = false;
    info = element.Info;
    skinInfo = element.rewardSkinInfo;
    Cordane::SkinDataManager* skins = Skins();
    // Skin turns into coins when no skin was chosen, no manager exists, or the skin has been
    // unlocked since the slot was filled. Only this window's copy changes. A skin slot with Num 50
    // whose skin is already unlocked therefore shows and pays 50 coins.
    if (info.rewardType == RuletElement::RewardType::Skin &&
        (!skinInfo || !skins || skins->IsUnlocked(SkinGroup::Plug, skinInfo->id))) {
        info.rewardType = RuletElement::RewardType::Coin;
        skinInfo = nullptr;
    }
    if (info.rewardType == RuletElement::RewardType::Skin) {
        if (auto* picture = rewardImage.Get()) picture->SetSprite(SkinThumbnail(*skinInfo));
        LanguageTranslater* words = LanguageTranslater::HasInstance() ? LanguageTranslater::Instance() : nullptr;
        if (auto* text = coinNumText.Get()) text->SetText(words ? words->GetText(LanguageTranslater::WordId::NewSocket) : "NEW SOCKET");
    } else {
        if (auto* picture = rewardImage.Get()) picture->SetSprite(coinSprite);
        if (auto* text = coinNumText.Get()) text->SetText("\xC3\x97 " + std::to_string(info.Num));
    }
}

engine::Routine RuletRewardWindow::Pop(engine::GameObject* object, float delay) {
    if (!object) co_return;
    // A handle, not the raw pointer, is carried across the waits, since the object may be gone
    // when the routine resumes.
    engine::Handle<engine::GameObject> o(object);
    // Scaled to zero before it is switched on, so it does not appear at full size during the
    // delay.
    SetPopScale(object, 0);
    object->SetActive(true);
    if (delay > 0) co_await engine::Seconds(delay);
    engine::Routine grow = QuillonUtilities::VellUtilities::FloatLerp(kPopTime, [o](float t) { SetPopScale(o.Get(), Easing::OutBack(t)); }).Run();
    co_await std::move(grow);
}

engine::Routine RuletRewardWindow::Activate(bool needAd) {
    Show(backLight, true);
    Show(closeButton, false);
    Show(getButton, false);
    Show(noThanksButton, false);
    StartRoutine(Pop(baseImage.Get(), 0));
    struct Choice {
        bool take = false, decline = false;
    };
    // Shared ownership keeps the flags alive for as long as a listener or the wait condition still
    // refers to them.
    auto choice = std::make_shared<Choice>();
    // Declared outside the branches so that the subscriptions last through the wait.
    QuillonUtilities::ScopedListener a, b, c;
    if (!needAd) {
        if (auto* close = closeButton.Get()) {
            // Starts growing at 0.3 + 0.5 = 0.8 s, half a second after the prize has reached full
            // size, and is done at 1.1 s.
            StartRoutine(Pop(&close->GetGameObject(), kPopTime + 0.5f));
            a = close->OnClickEvent.Listen([choice] { choice->take = true; });
        }
    } else {
        if (auto* get = getButton.Get()) {
            StartRoutine(Pop(&get->GetGameObject(), kPopTime + 0.5f));
            b = get->OnSuccess.Listen([choice] { choice->take = true; });
        }
        if (auto* noThanks = noThanksButton.Get()) {
            engine::Handle<QuillonUtilities::UGUIButton> n(noThanks);
            // The handle is passed as a parameter because parameters are copied into the
            // coroutine's frame; a capture would die with the temporary lambda at the first
            // suspension.
            StartRoutine([](engine::Handle<QuillonUtilities::UGUIButton> n) -> engine::Routine {
                // 0.3 + 0.5 + 0.3 + 2.0 = 3.1 s, which is two seconds after the get button is
                // fully shown.
                co_await engine::Seconds(kPopTime + 0.5f + kPopTime + 2.0f);
                if (!n) co_return;
                n->GetGameObject().SetActive(true);
                auto* group = n->GetGameObject().GetComponent<engine::CanvasGroup>();
                engine::Handle<engine::CanvasGroup> g(group);
                if (group) group->SetAlpha(0);
                // The fade ends at half opacity, 0.5, so declining stays less prominent than
                // taking.
                engine::Routine fade = QuillonUtilities::VellUtilities::FloatLerp(kPopTime, [g](float t) {
                                           if (g) g->SetAlpha(0.5f * Easing::InQuad(t));
                                       }).Run();
                co_await std::move(fade);
            }(n));
            c = noThanks->OnClickEvent.Listen([choice] { choice->decline = true; });
        }
    }
    engine::Until chosen{[choice] { return choice->take || choice->decline; }};
    co_await chosen;
    // Detached before the payout, so further clicks cannot alter the choice.
    a.Reset();
    b.Reset();
    c.Reset();
    // If both flags were set before the coroutine resumed, taking wins.
    if (choice->decline && !choice->take) {
        IsEndRulet = true;
        Deactivate();
        co_return;
    }
    Show(getButton, false);
    Show(noThanksButton, false);
    Show(closeButton, false);
    auto closed = std::make_shared<bool>(false);
    if (info.rewardType == RuletElement::RewardType::Skin && skinInfo) {
        Cordane::SkinDataManager* skins = Skins();
        if (skins) {
            // Unlock comes before the selection because UpdateCurrentSkin checks only that the
            // skin exists, not that it is owned.
            skins->Unlock(SkinGroup::Plug, skinInfo->id);
            skins->UpdateCurrentSkin(SkinGroup::Plug, SkinData{SkinGroup::Plug, skinInfo->id, 0});
        }
        if (MyGameManager* manager = MyGameManager::HasInstance() ? MyGameManager::Instance() : nullptr) {
            // The selection alone changes stored data; this call passes the new models to the
            // stage already in play.
            if (StageFacade* stage = manager->Stage()) stage->UpdateSkin(skinInfo->skins);
        }
        paidSkin = true;
        *closed = true;
    } else if (MyUserDataManager* data = MyUserDataManager::HasInstance() ? MyUserDataManager::Instance() : nullptr) {
        // The callback releases the wait below. Without a user data manager the flag is set
        // directly, as nothing else would end that wait.
        data->PresentCoin(info.Num, [closed] { *closed = true; });
    } else {
        *closed = true;
    }
    engine::Until landed{[closed] { return *closed; }};
    co_await landed;
    Deactivate();
}

void RuletRewardWindow::Deactivate() {
    Show(backLight, false);
    Show(baseImage, false);
    Show(closeButton, false);
    Show(getButton, false);
    Show(noThanksButton, false);
}
