/*
 * Scatters pooled coin images around a point and, if gatherToIcon is set, draws them into the coin
 * counter. PlayEffect picks each image's random target and hold time, then hands it to its own
 * Burst routine, which spreads, waits, gathers and returns it to the pool. The bursts share
 * nothing but the pool and the settings, so several effects can overlap.
 */
#include "game/economy/get_coin_effect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace {

// Where the coin counter sits when no gather point is set: 90 % across, 92 % up the layout.
glm::vec2 DefaultIcon(const engine::RectTransform& any) {
    const engine::Canvas* canvas = any.GetCanvas();
    // Without a canvas the 1080 x 1920 layout is assumed, which puts the icon at (972, 1766.4).
    const glm::vec2 size = canvas ? canvas->Size() : glm::vec2(1080.0f, 1920.0f);
    return {0.9f * size.x, 0.92f * size.y};
}

}  // namespace

void GetCoinEffect::PlayEffect(glm::vec2 origin, int amount) {
    auto* pool = spawner.Get();
    engine::RectTransform* own = GetGameObject().GetComponent<engine::RectTransform>();
    if (!pool || !own) return;
    // The origin is an offset from this object's own canvas position, not a canvas position
    // itself.
    const glm::vec2 from = own->CanvasPosition() + origin;
    engine::RandomSource& random = GetScene().Random();
    for (int i = 0; i < amount; ++i) {
        QuillonUtilities::UGUIImage* image = pool->GetInstance();
        // Once the pool gives no image the rest of the amount is dropped, while the bursts already
        // started go on.
        if (!image) return;
        image->GetRectTransform().SetRotationZ(static_cast<float>(random.Range(0, 180)));
        // A uniform point of the unit disc.
        const float angle = random.Range(0.0f, 6.2831853f);
        // The square root spreads the points evenly by area; a plain random radius would crowd
        // them at the centre. A draw of 0.25 gives radius 0.5, and that inner disc holds a quarter
        // of the area.
        const float radius = std::sqrt(random.Range(0.0f, 1.0f));
        const glm::vec2 to = from + glm::vec2(std::cos(angle), std::sin(angle)) * radius * circleDistance;
        // Differing holds make the images leave for the icon one after another instead of as one
        // clump.
        const float hold = random.Range(0.05f, 0.175f);
        StartRoutine(Burst(engine::Handle<QuillonUtilities::UGUIImage>(image), from, to, hold));
    }
}

engine::Routine GetCoinEffect::Burst(engine::Handle<QuillonUtilities::UGUIImage> image, glm::vec2 from, glm::vec2 to, float hold) {
    if (auto* i = image.Get()) {
        i->GetRectTransform().SetScale({1, 1});
        i->GetRectTransform().SetCanvasPosition(from);
        if (!i->GetGameObject().ActiveInHierarchy()) co_return;
    }
    for (float t = 0.0f; t < kSpreadTime;) {
        co_await engine::NextFrame();
        t += Time().deltaTime;
        const float e = movementCurve.Evaluate(std::min(1.0f, t / kSpreadTime));
        if (auto* i = image.Get()) i->GetRectTransform().SetCanvasPosition(from + (to - from) * e);
    }
    co_await engine::Seconds(hold);
    if (gatherToIcon) {
        engine::RectTransform* point = gatherPoint.Get();
        // Read once as the gathering starts, so a gather point that moves later is not followed.
        const glm::vec2 icon = point ? point->CanvasPosition() : (image ? DefaultIcon(image.Get()->GetRectTransform()) : to);
        for (float t = 0.0f; t < kGatherTime;) {
            co_await engine::NextFrame();
            t += Time().deltaTime;
            const float e = gatherCurve.Evaluate(std::min(1.0f, t / kGatherTime));
            if (auto* i = image.Get()) i->GetRectTransform().SetCanvasPosition(to + (icon - to) * e);
        }
    }
    // Reached with or without gathering, so an image that only spread goes back too.
    if (auto* pool = spawner.Get(); pool && image) pool->ReturnInstance(image.Get());
}
