/*
 * Fronts the scene's Bullet world: nearly every call here forwards to the WorldImpl that this
 * object owns. Setters change Bullet or the layer matrix at once, or mark colliders and structure
 * dirty for WorldImpl to rebuild later. PhysicsStep drives the simulation, while ChangeCount and
 * SyncTransforms bring the world up to date between steps. RigidBody reaches the same WorldImpl
 * through Of, so bodies and this class share its gravity and dirty flags.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<physics_internal::WorldImpl>(scene)) {}
// Defaulted here because the header only forward-declares WorldImpl, and unique_ptr needs the full
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (auto* world = scene.GetSystem<PhysicsWorld>()) return *world;
    return scene.AddSystem(std::make_unique<PhysicsWorld>(scene));
}

glm::vec3 PhysicsWorld::Gravity() const { return impl_->gravity; }

std::uint64_t PhysicsWorld::ChangeCount() {
    impl_->PrepareQuery();
    return impl_->changes;
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    ++impl_->changes;
    // Kept in WorldImpl as well as in Bullet, since RigidBody::SetUseGravity reads it when a
    // body's gravity is switched back on.
    impl_->gravity = gravity;
    impl_->world->setGravity(physics_internal::ToBt(gravity));
    // Bullet's own setGravity skips sleeping bodies, so this loop hands them the new value too; it
    // does not wake them.
    for (physics_internal::BodyState* b : impl_->bodies) {
        if (b->owner->UseGravity() && !b->appliedKinematic) b->body->setGravity(physics_internal::ToBt(gravity));
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        Log::Error("layer number out of range 0..31 in IgnoreLayerCollision: " + std::to_string(layerA) + ", " +
                   std::to_string(layerB));
        return;
    }
    auto& m = impl_->matrix;
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    // Both rows change so the matrix stays symmetric: ignoring layers 3 and 5 clears bit 5 of m[3]
    // and bit 3 of m[5]. With equal layers both lines touch the same bit, which is harmless.
    if (ignore) {
        m[a] &= ~(1u << layerB);
        m[b] &= ~(1u << layerA);
    } else {
        m[a] |= 1u << layerB;
        m[b] |= 1u << layerA;
    }
    // Bullet keeps pairs it has found; rebuilding every collider makes it look again.
    for (physics_internal::ColliderState* c : impl_->colliders) c->built = false;
    impl_->structureDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // A layer outside 0..31 counts as colliding with nothing, in line with the mask of 0 below;
    // shifting by it would be undefined.
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return true;
    return !impl_->LayersCollide(layerA, layerB);
}

std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    if (layer < 0 || layer >= 32) return 0;
    return impl_->matrix[static_cast<std::size_t>(layer)];
}

bool PhysicsWorld::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }

void PhysicsWorld::PhysicsStep(Scene&, float dt) {
    // Written as a negation so that NaN is turned away along with zero (a paused time scale) and
    // negative steps.
    if (!(dt > 0)) return;
    impl_->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
    // Records that this frame's poses have been taken, the once-per-frame sync that queries
    // otherwise do themselves.
    impl_->querySyncFrame = impl_->scene.Time().frameCount;
}

std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }
std::int64_t PhysicsWorld::StepCount() const { return impl_->stepCount; }

}  // namespace engine
