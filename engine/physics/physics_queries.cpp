// Ray casts, sphere casts and overlap tests. Bullet finds the candidates; the collider filters
// (layer mask, triggers, casts that start inside) are applied per collider, since one Bullet
// object may hold several colliders of a body.
#include <algorithm>
#include <map>

#include <glm/geometric.hpp>

#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace pi = physics_internal;
namespace {

// A cast starting this close to a collider (or inside it) does not report that collider.
constexpr float kStartTolerance = 1e-4f;

// Filters in two stages. Object is a coarse test on a whole Bullet object, whose layers are those
// of all its children together; Accepts is the exact test on one collider. For a body with
// children on layers 1 and 3 and a mask of 1 << 3, Object lets the body through and Accepts then
// turns down the child on layer 1. Passing Object alone is therefore not enough to report a
// collider.
struct Filter {
    const pi::WorldImpl* world;
    std::uint32_t mask;
    bool triggers;

    bool Object(const btCollisionObject* o) const {
        const pi::Side s = world->SideOf(o);
        if (!s.known || (s.layers & mask) == 0) return false;
        return triggers || !s.trigger;
    }
    bool Accepts(const Collider& c) const {
        const auto& st = *pi::WorldImpl::StateOf(c);
        if ((mask & (1u << st.layer)) == 0) return false;
        return triggers || !st.trigger;
    }
};

// The shape where Bullet has it (which is where the scene had it at the last sync).
WorldShape PlacedShape(const pi::ColliderState& c) {
    WorldShape s;
    s.desc = c.desc;
    if (c.lone) {
        s.center = c.posePos;
        s.rotation = c.poseRot;
    } else if (c.partOf && c.childIndex >= 0) {
        // A child's stored pose is relative to the body's Bullet transform, so the two are
        // multiplied to get a world pose.
        const btTransform& body = c.partOf->body->getWorldTransform();
        const btTransform pose = body * pi::ToBt(c.posePos, c.poseRot);
        s.center = pi::ToGlm(pose.getOrigin());
        // The rotation has been through a matrix product and back, so it is brought to unit length
        // again.
        s.rotation = glm::normalize(pi::ToGlm(pose.getRotation()));
    }
    return s;
}

bool StartsInside(const pi::ColliderState& c, glm::vec3 origin, float radius) {
    return ClosestSurface(PlacedShape(c), origin).distance < radius + kStartTolerance;
}

// For a compound shape Bullet passes the child's index in the triangle field. With no shape info
// the answer is -1, meaning no particular child.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct CastSetup {
    bool valid = false;
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};
    float length = 0.0f;
};

// Turns a ray into a unit direction and a length, so distances are in world units however long the
// given direction is: direction (0, 0, 2) with a maximum of 10 gives (0, 0, 1) and 10. The result
// stays invalid for a direction of almost no length or a distance that is not positive.
CastSetup Setup(const Ray& ray, float maxDistance) {
    CastSetup s;
    const float len = glm::length(ray.direction);
    // Written as negated comparisons so that NaN is rejected as well.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return s;
    s.valid = true;
    s.origin = ray.origin;
    s.direction = ray.direction / len;
    // An infinite or huge distance is cut down here, so the end point given to Bullet stays
    // finite.
    s.length = std::min(maxDistance, kMaxCastDistance);
    return s;
}

RaycastHit MakeHit(Collider& c, const CastSetup& cast, float fraction, glm::vec3 point, glm::vec3 normal) {
    RaycastHit h;
    h.collider = &c;
    h.rigidbody = c.AttachedRigidbody();
    h.point = point;
    // A zero normal is passed on as it is, since normalizing it would divide by zero.
    h.normal = glm::length(normal) > 0 ? glm::normalize(normal) : normal;
    // Bullet reports how far along the cast the hit lies: a fraction of 0.25 on a cast of length
    // 40 is a distance of 10.
    h.distance = fraction * cast.length;
    return h;
}

// Keeps one hit per collider (its nearest), then orders them nearest first.
struct HitSet {
    // Ordered by collider id. Together with the stable sort below, hits at equal distance come out
    // lowest id first, so the result does not depend on the order in which Bullet visits objects.
    std::map<std::uint64_t, RaycastHit> byId;
    void Add(std::uint64_t id, const RaycastHit& h) {
        auto [it, inserted] = byId.emplace(id, h);
        if (!inserted && h.distance < it->second.distance) it->second = h;
    }
    std::vector<RaycastHit> Sorted() const {
        std::vector<std::pair<std::uint64_t, RaycastHit>> v(byId.begin(), byId.end());
        std::stable_sort(v.begin(), v.end(), [](const auto& x, const auto& y) { return x.second.distance < y.second.distance; });
        std::vector<RaycastHit> out;
        out.reserve(v.size());
        for (auto& [id, h] : v) out.push_back(h);
        return out;
    }
};

// Receives hits from Bullet's ray test. The value returned from addSingleResult tells Bullet how
// much of the ray is still of interest, and that is what separates the two modes: the nearest-hit
// mode shortens the ray at each accepted hit, and the all mode leaves it at full length.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const Filter& f, const CastSetup& c, bool all) : filter(f), cast(c), all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.world->ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // A refused hit must leave the fraction unchanged; shortening the ray here would let an
        // ignored collider hide the ones behind it.
        if (!c || !filter.Accepts(*c)) return m_closestHitFraction;
        const pi::ColliderState& st = *pi::WorldImpl::StateOf(*c);
        if (StartsInside(st, cast.origin, 0.0f)) return m_closestHitFraction;
        // Bullet may give the normal in the object's own frame, in which case it is rotated into
        // the world.
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const float f = r.m_hitFraction;
        hits.Add(st.id, MakeHit(*c, cast, f, cast.origin + cast.direction * (f * cast.length), pi::ToGlm(n)));
        if (all) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = f;
        return f;
    }
    // Filter and cast are held by reference, so both must outlive the collector. The callers keep
    // them alive until the test is over.
    const Filter& filter;
    const CastSetup& cast;
    bool all;
    HitSet hits;
};

// The sphere-cast counterpart of RayCollector, with the same use of the returned fraction. It
// differs in the start test, which includes the radius, and in the hit point, which is taken from
// Bullet because the contact lies on the sphere's surface and not on the cast line.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const Filter& f, const CastSetup& c, float r, bool all) : filter(f), cast(c), radius(r), all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = filter.world->ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!c || !filter.Accepts(*c)) return m_closestHitFraction;
        const pi::ColliderState& st = *pi::WorldImpl::StateOf(*c);
        if (StartsInside(st, cast.origin, radius)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const float f = r.m_hitFraction;
        // Despite the field's name, Bullet gives the hit point of a convex sweep in world space.
        hits.Add(st.id, MakeHit(*c, cast, f, pi::ToGlm(r.m_hitPointLocal), pi::ToGlm(n)));
        if (all) return m_closestHitFraction;
        m_closestHitFraction = f;
        return f;
    }
    const Filter& filter;
    const CastSetup& cast;
    float radius;
    bool all;
    HitSet hits;
};

// Gathers the colliders that touch a query object. Bullet calls it for each contact point, so one
// collider may turn up several times; the map keeps it once and orders the result by id.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const Filter& f, const btCollisionObject& q) : filter(f), query(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // The query object can arrive as either side of the contact, so the side is worked out
        // before the other object and its child index are read.
        const bool firstIsQuery = w0->getCollisionObject() == &query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = filter.world->ColliderOf(other, firstIsQuery ? index1 : index0);
        // Bullet also reports points that are merely close, with a positive distance; those do not
        // count as an overlap.
        if (c && cp.getDistance() <= 0 && filter.Accepts(*c)) found.emplace(pi::WorldImpl::StateOf(*c)->id, c);
        return 0;
    }
    const Filter& filter;
    const btCollisionObject& query;
    std::map<std::uint64_t, Collider*> found;
};

std::vector<Collider*> Values(const std::map<std::uint64_t, Collider*>& m) {
    std::vector<Collider*> out;
    out.reserve(m.size());
    for (const auto& [id, c] : m) out.push_back(c);
    return out;
}

}  // namespace

bool PhysicsWorld::IncludeTriggers(QueryTriggers t) const {
    if (t == QueryTriggers::UseGlobal) return impl_->queriesHitTriggers;
    return t == QueryTriggers::Collide;
}

// Finds the nearest accepted hit. The hit pointer is optional and is written only when something
// was found.
bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    const CastSetup cast = Setup(ray, maxDistance);
    if (!cast.valid) return false;
    // The filters read layers, trigger flags and poses from the synced state, so this has to come
    // before the test. An invalid cast has already returned and costs no preparation.
    impl_->PrepareQuery();
    const Filter filter{impl_.get(), layerMask, IncludeTriggers(triggers)};
    RayCollector collector(filter, cast, false);
    impl_->world->rayTest(pi::ToBt(cast.origin), pi::ToBt(cast.origin + cast.direction * cast.length), collector);
    // Several hits may have been kept even in nearest-hit mode, because a farther collider can be
    // met before a nearer one. Sorting puts the nearest in front.
    const std::vector<RaycastHit> hits = collector.hits.Sorted();
    if (hits.empty()) return false;
    if (hit) *hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    const CastSetup cast = Setup(ray, maxDistance);
    if (!cast.valid) return {};
    impl_->PrepareQuery();
    const Filter filter{impl_.get(), layerMask, IncludeTriggers(triggers)};
    RayCollector collector(filter, cast, true);
    impl_->world->rayTest(pi::ToBt(cast.origin), pi::ToBt(cast.origin + cast.direction * cast.length), collector);
    return collector.hits.Sorted();
}

namespace {
// Shared by both sphere casts. The caller must have prepared the query and checked the cast.
std::vector<RaycastHit> Sweep(pi::WorldImpl& w, const Filter& filter, const CastSetup& cast, float radius, bool all) {
    // A radius of zero or less still sweeps a tiny sphere, so such a cast behaves almost like a
    // ray.
    btSphereShape sphere(std::max(radius, 1e-4f));
    SweepCollector collector(filter, cast, radius, all);
    // A sphere looks the same in any orientation, so only the two origins matter.
    const btTransform from(btQuaternion::getIdentity(), pi::ToBt(cast.origin));
    const btTransform to(btQuaternion::getIdentity(), pi::ToBt(cast.origin + cast.direction * cast.length));
    w.world->convexSweepTest(&sphere, from, to, collector, 0);
    return collector.hits.Sorted();
}
}  // namespace

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit* hit, float maxDistance, std::uint32_t layerMask,
                              QueryTriggers triggers) {
    const CastSetup cast = Setup(ray, maxDistance);
    if (!cast.valid) return false;
    impl_->PrepareQuery();
    const std::vector<RaycastHit> hits =
        Sweep(*impl_, Filter{impl_.get(), layerMask, IncludeTriggers(triggers)}, cast, radius, false);
    if (hits.empty()) return false;
    if (hit) *hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Ray& ray, float radius, float maxDistance, std::uint32_t layerMask,
                                                    QueryTriggers triggers) {
    const CastSetup cast = Setup(ray, maxDistance);
    if (!cast.valid) return {};
    impl_->PrepareQuery();
    return Sweep(*impl_, Filter{impl_.get(), layerMask, IncludeTriggers(triggers)}, cast, radius, true);
}

namespace {
// Tests a temporary object that is never added to the world, so it leaves no trace there and
// cannot find itself. The shape is only borrowed and has to live until the call returns.
std::vector<Collider*> Overlap(pi::WorldImpl& w, const Filter& filter, btCollisionShape& shape, glm::vec3 center, glm::quat rotation) {
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pi::ToBt(center, rotation));
    OverlapCollector collector(filter, query);
    w.world->contactTest(&query, collector);
    return Values(collector.found);
}
}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask, QueryTriggers triggers) {
    // Rejects negative radii and NaN. Zero is allowed and is tested as a sphere of radius 0.0001.
    if (!(radius >= 0)) return {};
    impl_->PrepareQuery();
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(*impl_, Filter{impl_.get(), layerMask, IncludeTriggers(triggers)}, sphere, center, {1, 0, 0, 0});
}

std::vector<Collider*> PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
    impl_->PrepareQuery();
    // Negative half extents count as their positive size, and a flat box gets a minimal thickness.
    const glm::vec3 h = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape box(pi::ToBt(h));
    // The margin follows the thinnest side, so it stays at a fifth of it or less: half extents (1,
    // 0.1, 1) give 0.02, while a box of 1 on each side gets the full 0.04.
    box.setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
    return Overlap(*impl_, Filter{impl_.get(), layerMask, IncludeTriggers(triggers)}, box, center, glm::normalize(rotation));
}

std::vector<Collider*> PhysicsWorld::CollidersInBounds(const Bounds& bounds, std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    CollidersInBounds(bounds, layerMask, triggers, out);
    return out;
}

// Compares axis-aligned boxes only, so a collider can be reported although its actual shape stays
// clear of the bounds. The broadphase supplies candidate objects first, then each collider is
// checked on its own. The caller's vector is emptied first, also when the bounds are empty, and
// can be reused between calls to save allocations.
void PhysicsWorld::CollidersInBounds(const Bounds& bounds, std::uint32_t layerMask, QueryTriggers triggers, std::vector<Collider*>& out) {
    out.clear();
    impl_->PrepareQuery();
    const Filter filter{impl_.get(), layerMask, IncludeTriggers(triggers)};
    struct Gather : btBroadphaseAabbCallback {
        explicit Gather(std::vector<const btCollisionObject*>& list) : objects(list) {}
        std::vector<const btCollisionObject*>& objects;
        bool process(const btBroadphaseProxy* proxy) override {
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            // Returning true keeps the broadphase going through the remaining candidates.
            return true;
        }
    } gather(impl_->boundsCandidates);
    // The list is kept by the world between queries, so candidates of the previous one must be
    // dropped.
    gather.objects.clear();
    if (bounds.empty) return;
    const btVector3 mn = pi::ToBt(bounds.min);
    const btVector3 mx = pi::ToBt(bounds.max);
    impl_->broadphase->aabbTest(mn, mx, gather);
    std::vector<std::pair<std::uint64_t, Collider*>>& found = impl_->boundsFound;  // sorted by id below, as the other queries give them
    found.clear();
    // A broadphase box covers a whole body and may be larger than the shape, so each collider's
    // own box is tested again. Without this, a body with two distant children would report both
    // when the bounds reach only one.
    auto consider = [&](const pi::ColliderState& c, const btTransform& pose) {
        if (!filter.Accepts(*c.owner)) return;
        btVector3 cmn, cmx;
        c.shape->getAabb(pose, cmn, cmx);
        if (TestAabbAgainstAabb2(cmn, cmx, mn, mx)) found.emplace_back(c.id, c.owner);
    };
    for (const btCollisionObject* o : gather.objects) {
        if (!filter.Object(o)) continue;
        // The user index tells which type the user pointer has, so it must be checked before the
        // cast: a lone object points to a collider's state, a body to the body's state.
        if (o->getUserIndex() == pi::kLoneProxy) {
            const auto& c = *static_cast<const pi::ColliderState*>(o->getUserPointer());
            consider(c, o->getWorldTransform());
        } else if (o->getUserIndex() == pi::kBodyProxy) {
            const auto& b = *static_cast<const pi::BodyState*>(o->getUserPointer());
            for (const pi::ColliderState* c : b.children) consider(*c, o->getWorldTransform() * pi::ToBt(c->posePos, c->poseRot));
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Removes only neighbours with equal ids, which is why the sort has to come first.
    found.erase(std::unique(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first == b.first; }), found.end());
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.second);
}

}  // namespace engine
