// The Bullet world behind PhysicsWorld: filters, registration and keeping Bullet in step with the
// scene. Bullet objects are rebuilt only when something they were built from changes.
#include "engine/physics/internal/world_impl.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/bullet_convert.h"

namespace engine::physics_internal {
namespace {

// Objects enter Bullet with its group and mask test wide open; layers are decided by PairFilter,
// FilteringDispatcher and ChildShapesMayMeet.
constexpr int kAllFilter = btBroadphaseProxy::AllFilter;

// Colliders of one body may sit on different layers; Bullet asks this for each pair of child
// shapes. Shapes of queries carry no state and always pass.
bool ChildShapesMayMeet(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const ColliderState*>(a->getUserPointer());
    const auto* cb = static_cast<const ColliderState*>(b->getUserPointer());
    if (!ca || !cb || !ca->world) return true;
    return ca->world->LayersCollide(ca->layer, cb->layer);
}

// The volumes serve as weights for a body's centre of mass in RebuildBody. A capsule is its
// cylinder part plus one full sphere: radius 0.5 and halfHeight 1 give about 1.31.
float Volume(const ShapeDesc& d) {
    constexpr float pi = 3.14159265f;
    switch (d.kind) {
        case ShapeKind::Box: return 8.0f * d.halfExtents.x * d.halfExtents.y * d.halfExtents.z;
        case ShapeKind::Sphere: return 4.0f / 3.0f * pi * d.radius * d.radius * d.radius;
        case ShapeKind::Capsule:
            return pi * d.radius * d.radius * (2.0f * std::max(0.0f, d.halfHeight - d.radius) + 4.0f / 3.0f * d.radius);
        case ShapeKind::Cylinder: return pi * d.radius * d.radius * 2.0f * d.halfHeight;
    }
    return 0.0f;
}

// Sizes are raised to at least kMin, so a collider scaled to zero still gives Bullet a shape with
// some extent. Volume uses the sizes as they were, which is why RebuildBody has a floor of its
// own.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d) {
    constexpr float kMin = 1e-4f;
    const float r = std::max(d.radius, kMin);
    const float hh = std::max(d.halfHeight, kMin);
    // Bullet rounds convex edges by the margin; keep it well inside small shapes.
    auto margin = [](float smallest) { return std::min(0.04f, 0.2f * smallest); };
    switch (d.kind) {
        case ShapeKind::Box: {
            const glm::vec3 h = glm::max(d.halfExtents, glm::vec3(kMin));
            auto s = std::make_unique<btBoxShape>(ToBt(h));
            s->setMargin(margin(std::min({h.x, h.y, h.z})));
            return s;
        }
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(r);
        case ShapeKind::Capsule: {
            // Bullet takes the length of the cylinder part without the round ends, while
            // halfHeight reaches the tip: halfHeight 1 and radius 0.5 give a length of 1.
            const float cyl = 2.0f * std::max(0.0f, hh - r);
            if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        case ShapeKind::Cylinder: {
            glm::vec3 h(r);
            h[d.axis] = hh;
            std::unique_ptr<btCylinderShape> s;
            if (d.axis == 0) s = std::make_unique<btCylinderShapeX>(ToBt(h));
            else if (d.axis == 2) s = std::make_unique<btCylinderShapeZ>(ToBt(h));
            else s = std::make_unique<btCylinderShape>(ToBt(h));
            // The margin is a fifth of the smallest half size, capped at 0.04: a half size of 0.1
            // gets 0.02, and from 0.2 upwards the cap holds.
            s->setMargin(margin(std::min(r, hh)));
            return s;
        }
    }
    return std::make_unique<btSphereShape>(r);
}

}  // namespace

// Decides for each overlapping pair whether contacts are worked out and whether they push. Objects
// that SideOf knows are judged by the world's own rules; for others needsCollision falls back to
// Bullet's.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, WorldImpl& world) : btCollisionDispatcher(config), world_(world) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const Side sa = world_.SideOf(a);
        const Side sb = world_.SideOf(b);
        if (!sa.known || !sb.known) return btCollisionDispatcher::needsCollision(a, b);
        // Pairs of sleeping (or static) sides keep their last contacts untouched.
        return world_.MayMeet(sa, sb) && (WorldImpl::Awake(sa) || WorldImpl::Awake(sb));
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        // Bullet's own test refuses a push when either object has no contact response, so triggers
        // gather contacts without moving anything.
        return btCollisionDispatcher::needsResponse(a, b) && world_.ObjectsMayMeet(a, b);
    }

private:
    WorldImpl& world_;
};

// Bullet asks this when the bounds of two objects start to overlap. A refused pair is not put in
// the pair cache, so the dispatcher never sees it.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(WorldImpl& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world_.ObjectsMayMeet(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                     static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    WorldImpl& world_;
};

WorldImpl::WorldImpl(Scene& s) : scene(s) {
    // Every layer meets every other until the matrix is changed.
    matrix.fill(~0u);
    // These hooks are globals shared by all Bullet worlds in the process, so ChildShapesMayMeet
    // finds its world through the collider state and not through anything set here.
    gCompoundChildShapePairCallback = &ChildShapesMayMeet;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayMeet;
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<FilteringDispatcher>(config.get(), *this);
    broadphase = std::make_unique<btDbvtBroadphase>();
    pairFilter = std::make_unique<PairFilter>(*this);
    // The pair cache keeps only the pointer, so pairFilter has to live as long as the broadphase
    // uses it.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(ToBt(gravity));
    // Objects that sleep or stand still get their bounds updated when the world moves them.
    world->setForceUpdateAllAabbs(false);
}

WorldImpl::~WorldImpl() {
    // Components normally leave first; anything left is taken out so nothing refers to this world.
    while (!colliders.empty()) RemoveCollider(*colliders.back());
    while (!bodies.empty()) RemoveBody(*bodies.back());
}

// ---- filters ----

Side WorldImpl::SideOf(const btCollisionObject* o) const {
    // Sums up an object for the filters. A body's compound speaks for all its solid colliders,
    // with their layers and masks merged by RebuildBody; a lone object has one layer bit and that
    // layer's matrix row. An object with neither user index stays unknown.
    Side s;
    if (!o) return s;
    if (o->getUserIndex() == kBodyProxy) {
        auto* b = static_cast<BodyState*>(o->getUserPointer());
        s = {true, b, false, b->layers, b->collideMask};
    } else if (o->getUserIndex() == kLoneProxy) {
        auto* c = static_cast<ColliderState*>(o->getUserPointer());
        s = {true, c->body, c->trigger, 1u << c->layer, matrix[static_cast<std::size_t>(c->layer)]};
    }
    return s;
}

bool WorldImpl::MayMeet(const Side& a, const Side& b) const {
    // A body never meets its own triggers, which are separate objects but carry the same body.
    if (a.body && a.body == b.body) return false;
    if (!a.body && !b.body) return false;
    if (!a.trigger && !b.trigger) {
        // Two solid sides need at least one dynamic body, so a kinematic body does not meet a
        // wall. With a trigger on either side, any body is enough.
        const bool dynamic = (a.body && !a.body->appliedKinematic) || (b.body && !b.body->appliedKinematic);
        if (!dynamic) return false;
    }
    // Only a's mask is read, so the answer is the same both ways round as long as the matrix is
    // symmetric. For a body on several layers this passes if any one of them may meet;
    // ChildShapesMayMeet then sorts out the single parts.
    return (a.collideMask & b.layers) != 0;
}

bool WorldImpl::ObjectsMayMeet(const btCollisionObject* a, const btCollisionObject* b) const {
    const Side sa = SideOf(a);
    const Side sb = SideOf(b);
    if (!sa.known || !sb.known) return true;
    return MayMeet(sa, sb);
}

// A trigger is as awake as the body it belongs to, and a collider without a body never is.
// Kinematic bodies count as awake because ApplyMode turns their deactivation off.
bool WorldImpl::Awake(const Side& s) { return s.body && s.body->inWorld && s.body->body->isActive(); }

Collider* WorldImpl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == kLoneProxy) return static_cast<ColliderState*>(o->getUserPointer())->owner;
    if (o->getUserIndex() != kBodyProxy) return nullptr;
    const auto* b = static_cast<BodyState*>(o->getUserPointer());
    // The index is checked because callers may have none to give. A body with a single part is
    // still clear without it; with several parts the answer would be a guess, so it is null.
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->children.size()) return b->children[static_cast<std::size_t>(childIndex)]->owner;
    if (b->children.size() == 1) return b->children[0]->owner;
    return nullptr;
}

// ---- registration ----

void WorldImpl::AddCollider(ColliderState& c) {
    c.world = this;
    c.id = nextId++;
    // Nothing is made in Bullet yet: built = false makes the next Sync build the shape, and
    // structureDirty makes the next query run that Sync even within the same frame.
    c.built = false;
    colliders.push_back(&c);
    structureDirty = true;
    ++changes;
}

void WorldImpl::RemoveCollider(ColliderState& c) {
    // Detach comes first, while the state still knows its compound or lone object; afterwards
    // Bullet no longer holds the shape.
    Detach(c);
    ForgetPairsOf(c.id);
    std::erase(colliders, &c);
    c.world = nullptr;
    c.body = nullptr;
    c.built = false;
    structureDirty = true;
    ++changes;
}

void WorldImpl::AddBody(BodyState& b) {
    b.world = this;
    b.id = nextId++;
    // Both flags are set so that the next Sync gathers the parts and then lets ApplyMode put the
    // body into the world.
    b.shapeDirty = true;
    b.modeDirty = true;
    bodies.push_back(&b);
    structureDirty = true;
    ++changes;
}

void WorldImpl::RemoveBody(BodyState& b) {
    // This covers triggers too, which have the body but are not in its compound. Clearing built
    // makes the next Sync build each collider again, under another body further up or as a static
    // object.
    for (ColliderState* c : colliders) {
        if (c->body == &b) {
            ForgetPairsOf(c->id);
            Detach(*c);
            c->body = nullptr;
            c->built = false;
        }
    }
    if (b.inWorld) world->removeRigidBody(b.body.get());
    b.inWorld = false;
    while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    b.children.clear();
    std::erase(bodies, &b);
    b.world = nullptr;
    structureDirty = true;
    ++changes;
}

void WorldImpl::ForgetPairsOf(std::uint64_t id) {
    // A pair is keyed by the ids of its two colliders, so the id is looked for in both places.
    std::erase_if(pairs, [id](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
}

// ---- sync ----

void ColliderWorldPose(const Collider& c, glm::vec3 /*scale*/, glm::vec3& pos, glm::quat& rot) {
    const Transform& t = c.GetGameObject().GetTransform();
    pos = t.TransformPoint(c.Center());
    rot = t.Rotation();
}

// Takes a collider out of Bullet, whether it is a part of a compound or an object of its own.
// Doing nothing for one that is in neither form makes it fine to call on a collider that was never
// built.
void WorldImpl::Detach(ColliderState& c) {
    if (c.partOf) {
        BodyState& b = *c.partOf;
        // The compound holds the shape by pointer: empty it before the shape may go.
        if (b.inWorld) world->removeRigidBody(b.body.get());
        // The body stays out of the world until ApplyMode adds it again, which Sync does for any
        // body that is not in it.
        b.inWorld = false;
        while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
        for (ColliderState* child : b.children) child->childIndex = -1;
        // All parts leave the compound, not just this one. The others keep their partOf, and
        // RebuildBody finds them again by it.
        b.children.clear();
        b.body->setCollisionShape(b.empty.get());
        b.shapeDirty = true;
        c.partOf = nullptr;
    }
    if (c.lone) {
        world->removeCollisionObject(c.lone.get());
        c.lone.reset();
    }
}

void WorldImpl::BuildShape(ColliderState& c) {
    c.desc = c.owner->ScaledShape(c.scale);
    // Assigning destroys the previous shape, so Detach must have run before; otherwise a compound
    // or lone object would be left pointing at freed memory.
    c.shape = MakeShape(c.desc);
    c.shape->setUserPointer(&c);
}

void WorldImpl::SyncCollider(ColliderState& c) {
    Collider& col = *c.owner;
    GameObject& go = col.GetGameObject();
    const std::uint64_t structure = go.GetScene().StructureChanges();
    // Walking up the parents is done again only when the scene's structure counter has moved;
    // until then the body found last time is reused.
    if (!c.bodySearched || c.bodyFoundAt != structure) {
        c.bodyFound = go.GetComponentInParent<RigidBody>();
        c.bodyFoundAt = structure;
        c.bodySearched = true;
    }
    RigidBody* rb = c.bodyFound;
    // A RigidBody counts only while its state is registered with this world; otherwise the
    // collider is treated as having none.
    BodyState* bs = (rb && rb->state_ && rb->state_->world == this) ? rb->state_.get() : nullptr;
    const int layer = go.Layer();
    const glm::vec3 scale = go.GetTransform().LossyScale();
    // Position and rotation are not compared here, since a move needs no new shape; SyncChildPose
    // and SyncLonePose deal with those.
    if (c.built && bs == c.body && layer == c.layer && col.isTrigger_ == c.trigger && scale == c.scale &&
        col.shapeVersion_ == c.version && col.center_ == c.center) {
        return;
    }
    ++changes;
    // Pairs are dropped only when the collider changes body. A rebuild for a new size, layer or
    // centre keeps them, as the id stays the same.
    if (c.built && bs != c.body) ForgetPairsOf(c.id);
    Detach(c);
    c.body = bs;
    c.layer = layer;
    c.trigger = col.isTrigger_;
    c.scale = scale;
    c.version = col.shapeVersion_;
    c.center = col.center_;
    BuildShape(c);
    c.built = true;
    // Only solid colliders join the compound. A trigger under a body stays an object of its own,
    // and SyncLonePose moves it along.
    if (bs && !c.trigger) {
        // Becomes part of the body's compound at the body's rebuild.
        c.partOf = bs;
        bs->shapeDirty = true;
        return;
    }
    c.lone = std::make_unique<btCollisionObject>();
    c.lone->setCollisionShape(c.shape.get());
    c.lone->setUserIndex(kLoneProxy);
    c.lone->setUserPointer(&c);
    c.lone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Bullet does not refresh the bounds of inactive objects here, so SyncLonePose updates them
    // itself after a move.
    c.lone->forceActivationState(ISLAND_SLEEPING);
    ColliderWorldPose(col, scale, c.posePos, c.poseRot);
    c.lone->setWorldTransform(ToBt(c.posePos, c.poseRot));
    world->addCollisionObject(c.lone.get(), kAllFilter, kAllFilter);
}

// Builds the body's compound from the colliders that name it in partOf, placed around their common
// centre of mass, which Bullet takes as the body's origin. It needs two passes, because no part
// can be placed before that centre is known.
void WorldImpl::RebuildBody(BodyState& b) {
    ++changes;
    if (b.inWorld) world->removeRigidBody(b.body.get());
    b.inWorld = false;
    while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    b.children.clear();
    for (ColliderState* c : colliders) {
        if (c->partOf == &b) b.children.push_back(c);
    }
    const Transform& t = b.owner->GetGameObject().GetTransform();
    const glm::vec3 objPos = t.Position();
    const glm::quat objRot = t.Rotation();
    const glm::quat inv = glm::inverse(objRot);

    std::vector<glm::vec3> centres(b.children.size());
    std::vector<glm::quat> rotations(b.children.size());
    glm::vec3 weighted(0.0f);
    float totalVolume = 0.0f;
    b.layers = 0;
    b.collideMask = 0;
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderState& c = *b.children[i];
        ColliderWorldPose(*c.owner, c.scale, centres[i], rotations[i]);
        // The floor keeps totalVolume above zero, so parts of no volume cannot cause a division by
        // zero.
        const float v = std::max(Volume(c.desc), 1e-9f);
        weighted += centres[i] * v;
        totalVolume += v;
        // The merged layers and masks are what SideOf reports for the whole body; with no parts
        // both stay 0 and the body meets nothing.
        b.layers |= 1u << c.layer;
        b.collideMask |= matrix[static_cast<std::size_t>(c.layer)];
    }
    const glm::vec3 com = b.children.empty() ? objPos : weighted / totalVolume;
    // The offset is kept in the object's own frame so that it holds for any pose. Equal parts at x
    // = 0 and x = 2, with an unturned object at 0, give an offset of 1 and parts at -1 and 1.
    b.comOffset = inv * (com - objPos);
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderState& c = *b.children[i];
        c.posePos = inv * (centres[i] - objPos) - b.comOffset;
        c.poseRot = inv * rotations[i];
        // The index must match the order of addChildShape, since ColliderOf and SyncChildPose use
        // it to find a part.
        c.childIndex = static_cast<int>(i);
        b.compound->addChildShape(ToBt(c.posePos, c.poseRot), c.shape.get());
    }
    b.body->setCollisionShape(b.children.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : b.compound.get());
    b.shapeDirty = false;
    // Inertia and sweep sizes come from the compound, and the body is out of the world now, so
    // ApplyMode has to follow.
    b.modeDirty = true;
}

// Carries the RigidBody's settings over to Bullet and puts the body back into the world at its
// object's pose. The body is taken out first and added again at the end.
void WorldImpl::ApplyMode(BodyState& b) {
    ++changes;
    RigidBody& rb = *b.owner;
    btRigidBody& body = *b.body;
    if (b.inWorld) world->removeRigidBody(&body);
    b.inWorld = false;
    const bool wasKinematic = b.appliedKinematic;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.kinematic_) {
        body.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);  // after setMassProps, which would mark it static
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.children.empty()) {
            const float i = 0.1f * rb.mass_;  // a solid sphere of radius 0.5
            inertia = btVector3(i, i, i);
        } else {
            b.compound->calculateLocalInertia(rb.mass_, inertia);
        }
        body.setMassProps(rb.mass_, inertia);
        body.setCollisionFlags(flags);
        // Whatever velocity the body had while it was driven from outside is dropped, so it starts
        // from rest.
        if (wasKinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        // A dynamic body that slept before goes on sleeping through a rebuild. One that was
        // kinematic wakes, unless sleep was asked for.
        const bool wasSleeping = body.getActivationState() == ISLAND_SLEEPING && !wasKinematic;
        body.forceActivationState(wasSleeping || b.sleepRequested ? ISLAND_SLEEPING : ACTIVE_TAG);
        body.setDeactivationTime(0);
        b.sleepRequested = false;
        // Fast small bodies sweep a sphere so a hard drag cannot carry them through a wall.
        if (!b.children.empty()) {
            btVector3 mn, mx;
            b.compound->getAabb(btTransform::getIdentity(), mn, mx);
            const btVector3 half = (mx - mn) * 0.5f;
            const float smallest = std::min({half.x(), half.y(), half.z()});
            // Sweeping starts once a step moves the body further than its smallest half size. A
            // compound with halves 0.5, 1 and 1 has a threshold of 0.5 and a swept radius of 0.4.
            body.setCcdMotionThreshold(smallest);
            body.setCcdSweptSphereRadius(0.8f * smallest);
        }
    }
    // Without this flag addRigidBody would overwrite the body's gravity with the world's, and
    // useGravity_ would have no effect. setGravity also needs the mass, so it comes after
    // setMassProps.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity_ && !rb.kinematic_ ? ToBt(gravity) : btVector3(0, 0, 0));
    const std::uint32_t k = rb.constraints_;
    // A factor of 0 stops all motion along or about that world axis, and 1 leaves it free.
    body.setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
    body.updateInertiaTensor();
    // Bullet's damping is off because Step applies the drag itself.
    body.setDamping(0, 0);
    body.setSleepingThresholds(0.1f, 0.1f);

    const Transform& t = rb.GetGameObject().GetTransform();
    const glm::vec3 pos = t.Position();
    const glm::quat rot = t.Rotation();
    // Bullet's origin is the centre of mass, so the offset is turned with the object and added;
    // WriteBack takes it off again.
    const btTransform pose = ToBt(pos + rot * b.comOffset, rot);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b.lastPos = pos;
    b.lastRot = rot;
    world->addRigidBody(&body, kAllFilter, kAllFilter);
    b.inWorld = true;
    b.appliedKinematic = rb.kinematic_;
    b.modeDirty = false;
}

void WorldImpl::SyncBodyPose(BodyState& b) {
    const Transform& t = b.owner->GetGameObject().GetTransform();
    const glm::vec3 pos = t.Position();
    const glm::quat rot = t.Rotation();
    // The last pose is the one written by this world or already passed on to Bullet, so an exact
    // match means nobody else has moved the object.
    if (pos == b.lastPos && rot == b.lastRot) return;
    ++changes;
    const btTransform pose = ToBt(pos + rot * b.comOffset, rot);
    b.body->setWorldTransform(pose);
    // A kinematic body keeps its old interpolation pose, because Bullet works out its velocity
    // from the difference between the two.
    if (!b.appliedKinematic) {
        // Someone moved a dynamic body's object: a teleport, velocity kept.
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    world->updateSingleAabb(b.body.get());
    b.lastPos = pos;
    b.lastRot = rot;
}

void WorldImpl::SyncChildPose(BodyState& b, std::size_t index) {
    ColliderState& c = *b.children[index];
    const Transform& t = b.owner->GetGameObject().GetTransform();
    glm::vec3 centre;
    glm::quat rotation;
    ColliderWorldPose(*c.owner, c.scale, centre, rotation);
    const glm::quat inv = glm::inverse(t.Rotation());
    // Parts are compared in the body's frame, so a move of the whole body does not count as a move
    // of a part. The absolute dot product below is needed because q and -q are the same rotation.
    const glm::vec3 pos = inv * (centre - t.Position()) - b.comOffset;
    const glm::quat rot = inv * rotation;
    // The body's own pose rounds a little differently each step; only real moves of a part count.
    if (glm::all(glm::lessThan(glm::abs(pos - c.posePos), glm::vec3(1e-5f))) &&
        std::abs(glm::dot(rot, c.poseRot)) > 1.0f - 1e-7f) {
        return;
    }
    ++changes;
    c.posePos = pos;
    c.poseRot = rot;
    // The last argument makes the compound work out its bounds again. comOffset stays as the last
    // RebuildBody left it.
    b.compound->updateChildTransform(static_cast<int>(index), ToBt(pos, rot), true);
    if (b.inWorld) world->updateSingleAabb(b.body.get());
}

void WorldImpl::SyncLonePose(ColliderState& c) {
    glm::vec3 pos;
    glm::quat rot;
    ColliderWorldPose(*c.owner, c.scale, pos, rot);
    // An exact comparison will do, since this pose comes straight from the transform and not from
    // the solver.
    if (pos == c.posePos && rot == c.poseRot) return;
    ++changes;
    c.posePos = pos;
    c.poseRot = rot;
    c.lone->setWorldTransform(ToBt(pos, rot));
    world->updateSingleAabb(c.lone.get());
}

void WorldImpl::Sync() {
    // Colliders go first, because a changed one marks its body's shape dirty, and the loop over
    // the bodies acts on that mark.
    for (ColliderState* c : colliders) SyncCollider(*c);
    for (BodyState* b : bodies) {
        if (b->shapeDirty) RebuildBody(*b);
        // RebuildBody sets modeDirty, so a rebuilt body always passes through here. ApplyMode also
        // records the pose, which leaves SyncBodyPose nothing to do right after it.
        if (b->modeDirty || b->appliedKinematic != b->owner->kinematic_ || !b->inWorld) ApplyMode(*b);
        SyncBodyPose(*b);
        // This comes after SyncBodyPose, which wakes a dynamic body that was moved; the other way
        // round, a move would undo the requested sleep.
        if (b->sleepRequested && !b->appliedKinematic) {
            b->body->forceActivationState(ISLAND_SLEEPING);
            b->sleepRequested = false;
        }
        for (std::size_t i = 0; i < b->children.size(); ++i) SyncChildPose(*b, i);
    }
    for (ColliderState* c : colliders) {
        if (c->lone) SyncLonePose(*c);
    }
    structureDirty = false;
}

void WorldImpl::PrepareQuery() {
    const std::int64_t frame = scene.Time().frameCount;
    // Queries in one frame share a single Sync unless a collider or body was added or removed. A
    // transform changed after it is seen at the next Sync.
    if (structureDirty || frame != querySyncFrame) {
        Sync();
        querySyncFrame = frame;
    }
}

void WorldImpl::Step(float dt) {
    Sync();
    for (BodyState* b : bodies) {
        RigidBody& rb = *b->owner;
        if (b->appliedKinematic || !b->body->isActive()) continue;
        // Dividing slows the body without ever turning it round, however large the drag: at drag 1
        // and dt 0.02, a speed of 10 becomes about 9.8.
        if (rb.drag_ > 0) b->body->setLinearVelocity(b->body->getLinearVelocity() / (1.0f + rb.drag_ * dt));
        if (rb.angularDrag_ > 0) b->body->setAngularVelocity(b->body->getAngularVelocity() / (1.0f + rb.angularDrag_ * dt));
    }
    // With no substeps allowed, Bullet advances by exactly dt in one go and keeps no leftover
    // time.
    world->stepSimulation(dt, 0, dt);
    ++stepCount;
    // The scene gets the new poses before contacts are gathered and dispatched.
    WriteBack();
    GatherAndDispatch();
}

void WorldImpl::WriteBack() {
    for (BodyState* b : bodies) {
        if (b->appliedKinematic || !b->inWorld || !b->body->isActive()) continue;
        ++changes;
        const btTransform& pose = b->body->getWorldTransform();
        const glm::quat rot = glm::normalize(ToGlm(pose.getRotation()));
        const glm::vec3 pos = ToGlm(pose.getOrigin()) - rot * b->comOffset;
        Transform& t = b->owner->GetGameObject().GetTransform();
        t.SetPositionAndRotation(pos, rot);
        // The pose is read back rather than copied from pos and rot, since setting it may round.
        // Otherwise SyncBodyPose could take the difference for a move from outside and wake the
        // body.
        b->lastPos = t.Position();
        b->lastRot = t.Rotation();
    }
}

}  // namespace engine::physics_internal
