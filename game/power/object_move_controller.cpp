/*
 * Gathers stage objects in Awake and gives each one its own endless routine in Start. The routines
 * share only the controller's width and speed, and each ends by itself when its object is gone.
 */
#include "game/power/object_move_controller.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "game/kit/vell_utilities.h"

void ObjectMoveController::Awake() {
    for (StageObject* o : GetGameObject().GetComponentsInChildren<StageObject>(true)) objects_.emplace_back(o);
}

void ObjectMoveController::Start() {
    for (const auto& o : objects_) {
        // The search in Awake also finds this controller, which is skipped here; moving it would
        // carry all its children along.
        if (o.Get() && o.Get() != this) StartRoutine(MoveForever(*this, o));
    }
}

engine::Routine ObjectMoveController::MoveForever(ObjectMoveController& controller, engine::Handle<StageObject> object) {
    StageObject* o = object.Get();
    if (!o) co_return;
    glm::vec3 first = o->GetTransform().LocalPosition();
    glm::vec3 second = first;
    // Only x is replaced, so an object keeps the local y and z it had at the start. The width is
    // read here once; later changes to it have no effect.
    first.x = controller.width;
    second.x = -controller.width;
    for (bool toFirst = true;; toFirst = !toFirst) {
        // The object may have been destroyed during the last move, so the handle is asked again
        // before each one.
        StageObject* moving = object.Get();
        if (!moving) co_return;
        const glm::vec3 from = moving->GetTransform().LocalPosition();
        const glm::vec3 to = toFirst ? first : second;
        // The time comes from the distance really left, which keeps the speed constant. With width
        // 5 and speed 5, an object at x 0 takes 1 s to reach 5, then 2 s for each full crossing.
        const float seconds = controller.speed > 0.0f ? glm::distance(from, to) / controller.speed : 0.0f;
        auto step = [object, from, to](float t) {
            if (StageObject* m = object.Get()) m->GetTransform().SetLocalPosition(from + (to - from) * std::min(t, 1.0f));
        };
        // Named, not a temporary of the co_await: GCC 12 destroys those twice.
        engine::Routine lerp = QuillonUtilities::VellUtilities::FloatLerp(seconds, step).Run();
        co_await std::move(lerp);
        // A mover with nowhere to go (speed 0, or both ends the same) waits a frame between moves.
        if (seconds <= 0.0f) co_await engine::NextFrame();
    }
}
