#pragma once
// What pickups need of the rest of the game: the coin store and its flight, a locked phone skin
// and the offer of it after the stage, the moment the phone-skin window opens. Each does nothing
// (or answers none) when the scene has no such service, as in a bare test scene.
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "game/kit/game_event.h"

namespace engine {
class Component;
}
struct SkinInfo;

namespace pickup_services {

// Adds coins to the stored count (no flight).
void EarnCoin(int count);
// Stores the coins at once and flies them from the screen point of `world` to the coin counter;
// `landed` runs when the flight has landed (at once when there is nothing to fly with).
void PresentCoinFrom(const engine::Component& from, int count, glm::vec3 world, std::function<void()> landed);
// A random locked phone skin, or none when every phone skin is owned (or there are no skins).
std::shared_ptr<const SkinInfo> LockedPhoneSkin();
// Hands the revealed skin to the game, whose chest-skin panel offers it after the stage.
void OfferSkin(std::shared_ptr<const SkinInfo> skin);
// The event raised when the phone-skin window opens; none without a running game.
QuillonUtilities::GameEvent<>* ShowPhoneSkinWindowEvent();

}  // namespace pickup_services
