/*
 * Passes pickup requests to the data manager, the skin manager or the running session, looking
 * each one up at the time of the call, so nothing is held between calls. Coins go to the first,
 * locked skins come from the second, and the skin offer and window event belong to the third.
 */
#include "game/pickups/pickup_services.h"

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/economy/my_user_data_manager.h"
#include "game/economy/skin_data_manager.h"
#include "game/services/game_session.h"

namespace pickup_services {

void EarnCoin(int count) {
    if (MyUserDataManager* data = MyUserDataManager::Instance()) data->EarnCoin(count);
}

void PresentCoinFrom(const engine::Component& from, int count, glm::vec3 world, std::function<void()> landed) {
    MyUserDataManager* data = MyUserDataManager::Instance();
    if (!data) {
        // A treasure box waits for this callback to be done, so it runs even though no coins could
        // be stored or flown.
        if (landed) landed();
        return;
    }
    // The flight starts where the box is seen, in the coin presenter's canvas.
    glm::vec2 origin(0.0f);
    // The start point needs both a camera and a canvas above the presenter. Lacking either, the
    // presenter's own origin is used, and without a presenter the start stays (0, 0).
    const engine::Camera* camera = engine::Camera::Main(from.GetScene());
    CoinPresenter* presenter = data->coinPresenter.Get();
    const engine::Canvas* canvas = presenter ? presenter->GetGameObject().GetComponentInParent<engine::Canvas>() : nullptr;
    if (camera && canvas) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        origin = canvas->ScreenToCanvas({screen.x, screen.y});
    } else if (presenter) {
        origin = presenter->Origin();
    }
    data->PresentCoinFrom(count, origin, std::move(landed));
}

std::shared_ptr<const SkinInfo> LockedPhoneSkin() {
    Cordane::SkinDataManager* skins = Cordane::SkinDataManager::Instance();
    const SkinInfo* locked = skins ? skins->GetLockedSkin(SkinGroup::Phone) : nullptr;
    // Copies the entry, so what the caller keeps does not depend on the manager's own record
    // staying in place.
    return locked ? std::make_shared<const SkinInfo>(*locked) : nullptr;
}

void OfferSkin(std::shared_ptr<const SkinInfo> skin) {
    if (flow::IGameSession* game = flow::IGameSession::Running()) game->OfferStageSkin(std::move(skin));
}

QuillonUtilities::GameEvent<>* ShowPhoneSkinWindowEvent() {
    flow::IGameSession* game = flow::IGameSession::Running();
    return game ? game->PhoneSkinWindowOpened() : nullptr;
}

}  // namespace pickup_services
