#pragma once
// A burst of coin images: each flies from the origin to a random point of a circle, waits a
// moment, then gathers into the coin icon (or simply disappears).
#include <glm/vec2.hpp>

#include "engine/anim/curve.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "game/feedback/object_pool.h"
#include "game/screens/ugui_image.h"

class GetCoinEffect : public engine::Component {
public:
    static constexpr float kSpreadTime = 0.45f;
    static constexpr float kGatherTime = 0.3f;

    // Scene data.
    engine::Handle<QuillonUtilities::ObjectPool<QuillonUtilities::UGUIImage>> spawner;
    float circleDistance = 250.0f;
    bool gatherToIcon = false;
    engine::Handle<engine::RectTransform> gatherPoint;  // none: near the upper right corner
    engine::AnimationCurve movementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve gatherCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    // `origin` is relative to the effect's own position.
    void PlayEffect(int amount) { PlayEffect(glm::vec2(0.0f), amount); }
    void PlayEffect(glm::vec2 origin, int amount);

private:
    engine::Routine Burst(engine::Handle<QuillonUtilities::UGUIImage> image, glm::vec2 from, glm::vec2 to, float hold);
};
