/*
 * Reaches the transform, the scene and the time through the owning object, so the owner must be
 * set before these calls. Enabling and routines are passed on to the scene, which runs the hooks.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
Scene& Component::GetScene() const { return owner_->GetScene(); }
const FrameTime& Component::Time() const { return owner_->GetScene().Time(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, but the scene is not told about a component that is dead or
    // going away.
    if (!IsAlive() || destroying_) return;
    GetScene().CountLayoutChange();
    if (enabled) {
        GetScene().EnableIfActive(*this);
    } else {
        GetScene().DisableIfEnabled(*this);
    }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && IsAlive() && owner_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // Unity-style: a routine can only run on a component that is alive and active.
    if (!IsAlive() || destroying_ || !owner_->ActiveInHierarchy()) return RoutineHandle();
    // The component goes along as the routine's owner, which is how StopAllRoutines finds it.
    return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { GetScene().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetScene().Routines().StopAll(*this); }

}  // namespace engine
