/*
 * Runs one endless routine that repeats a timed pass between two fixed points. Awake sets the
 * points, Start launches the routine, and each step asks PositionAt for the place, then writes it
 * as a local or world position according to space.
 */
#include "game/power/movable_object.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/kit/vell_utilities.h"

using QuillonUtilities::Easing;

void MovableObject::Awake() {
    const float z = GetTransform().Position().z;
    startPosition_ = {-5.0f, 0.0f, z};
    endPosition_ = {5.0f, 0.0f, z};
}

void MovableObject::Start() { StartRoutine(MoveForever(*this)); }

glm::vec3 MovableObject::PositionAt(float t) const {
    if (yoyo) t = Easing::Yoyo(t);
    // The clamp holds eases that overshoot at the ends: a value of 1.1 would put x at 6, and with
    // the clamp it stays at 5.
    const float eased = std::clamp(Easing::GetEase(t, ease), 0.0f, 1.0f);
    return startPosition_ + (endPosition_ - startPosition_) * eased;
}

engine::Routine MovableObject::MoveForever(MovableObject& self) {
    for (;;) {
        // Read at the start of each pass, so a changed duration or isLoop takes effect on the next
        // one, while space, yoyo and ease act at once.
        const float seconds = self.isLoop ? 2.0f * self.duration : self.duration;
        auto step = [&self](float t) {
            const glm::vec3 p = self.PositionAt(std::min(t, 1.0f));
            if (self.space == MoveSpace::Self) {
                self.GetTransform().SetLocalPosition(p);
            } else {
                self.GetTransform().SetPosition(p);
            }
        };
        // Named, not a temporary of the co_await: GCC 12 destroys those twice.
        engine::Routine lerp = QuillonUtilities::VellUtilities::FloatLerp(seconds, step).Run();
        co_await std::move(lerp);
        // A pass of no length may finish without waiting; this frame's pause keeps the endless
        // loop from blocking the game.
        if (seconds <= 0.0f) co_await engine::NextFrame();
    }
}
