#pragma once
// Private to engine/physics: the Bullet objects behind bodies, colliders and the world.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_geometry.h"

namespace engine {
class Scene;
}

namespace engine::physics_internal {

struct WorldImpl;
struct BodyState;

// What a Bullet collision object stands for (its user index).
enum ProxyKind : int { kNoProxy = 0, kBodyProxy = 1, kLoneProxy = 2 };

struct ColliderState {
    Collider* owner = nullptr;
    std::uint64_t id = 0;
    WorldImpl* world = nullptr;  // set while registered
    std::unique_ptr<btCollisionShape> shape;
    // Present while the collider stands alone in the world: static, or a trigger (of a body or not).
    std::unique_ptr<btCollisionObject> lone;
    BodyState* body = nullptr;    // the body it moves with, as of the last sync
    BodyState* partOf = nullptr;  // the body whose compound holds it (solid colliders of a body)
    int childIndex = -1;
    bool built = false;
    // Values the Bullet side was built from; a difference at sync rebuilds it.
    ShapeDesc desc;
    glm::vec3 scale{1.0f};
    glm::vec3 center{0.0f};
    int layer = 0;
    bool trigger = false;
    std::uint32_t version = 0;
    // Last pose given to Bullet: the lone object's world pose, or the pose in the body's frame.
    glm::vec3 posePos{0.0f};
    glm::quat poseRot{1, 0, 0, 0};
    // The body found above the collider, kept while the scene's structure stays as it was then.
    RigidBody* bodyFound = nullptr;
    std::uint64_t bodyFoundAt = 0;
    bool bodySearched = false;
};

struct BodyState {
    RigidBody* owner = nullptr;
    std::uint64_t id = 0;
    WorldImpl* world = nullptr;  // set while registered
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderState*> children;  // compound child i is children[i]
    bool inWorld = false;
    bool shapeDirty = true;
    bool modeDirty = true;
    bool appliedKinematic = false;
    bool sleepRequested = false;  // Sleep() before the body could take it (kinematic or not yet in the world)
    glm::vec3 comOffset{0.0f};  // centre of mass from the object's origin, in the object's rotated frame
    glm::vec3 lastPos{0.0f};    // the object's pose when last read or written by the world
    glm::quat lastRot{1, 0, 0, 0};
    std::uint32_t layers = 0;        // layers of its children
    std::uint32_t collideMask = 0;   // layers any child may meet
};

// One side of a possible pair, as the filters see it.
struct Side {
    bool known = false;
    BodyState* body = nullptr;
    bool trigger = false;
    std::uint32_t layers = 0;
    std::uint32_t collideMask = 0;
};

struct PairRecord {
    Handle<Collider> a;  // the lower id
    Handle<Collider> b;
    bool trigger = false;
    std::uint64_t order = 0;      // when the pair was first seen
    std::int64_t seenStep = 0;    // last step it touched (or was held asleep)
};

struct StepContact {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    bool awake = true;
    std::vector<btManifoldPoint> points;  // a is the manifold's body 0 side
    bool aIsBody0 = true;
};

class FilteringDispatcher;
class PairFilter;

struct WorldImpl {
    explicit WorldImpl(Scene& scene);
    ~WorldImpl();

    Scene& scene;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<FilteringDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<PairFilter> pairFilter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::array<std::uint32_t, 32> matrix{};  // bit j of matrix[i]: layers i and j collide
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    std::uint64_t nextId = 1;
    std::uint64_t nextPairOrder = 1;
    std::int64_t stepCount = 0;
    // Moves on whenever what a query could find or report may have changed (see ChangeCount).
    std::uint64_t changes = 0;
    std::int64_t querySyncFrame = -1;
    bool structureDirty = false;

    std::vector<ColliderState*> colliders;  // registered, in registration order
    std::vector<BodyState*> bodies;
    std::map<std::pair<std::uint64_t, std::uint64_t>, PairRecord> pairs;

    // Registration (components' OnEnable / OnDisable).
    void AddCollider(ColliderState& c);
    void RemoveCollider(ColliderState& c);
    void AddBody(BodyState& b);
    void RemoveBody(BodyState& b);

    // Brings Bullet up to date with the scene: attachments, shapes, layers, modes and poses.
    void Sync();
    void Step(float dt);
    void WriteBack();
    void GatherAndDispatch();

    // Filters.
    Side SideOf(const btCollisionObject* o) const;
    bool MayMeet(const Side& a, const Side& b) const;
    bool ObjectsMayMeet(const btCollisionObject* a, const btCollisionObject* b) const;
    static bool Awake(const Side& s);
    bool LayersCollide(int a, int b) const { return (matrix[static_cast<std::size_t>(a)] >> b) & 1u; }
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    static const ColliderState* StateOf(const Collider& c) { return c.state_.get(); }
    static BodyState* StateOf(const RigidBody& b) { return b.state_.get(); }

    // Sync parts.
    void SyncCollider(ColliderState& c);
    void Detach(ColliderState& c);
    void BuildShape(ColliderState& c);
    void RebuildBody(BodyState& b);
    void ApplyMode(BodyState& b);
    void SyncBodyPose(BodyState& b);
    void SyncLonePose(ColliderState& c);
    void SyncChildPose(BodyState& b, std::size_t index);
    void ReAdd(BodyState& b);
    void ForgetPairsOf(std::uint64_t colliderId);
    void PrepareQuery();
    // Bounds queries' working lists, kept from query to query.
    std::vector<const btCollisionObject*> boundsCandidates;
    std::vector<std::pair<std::uint64_t, Collider*>> boundsFound;
};

// Pose of a collider's shape centre in the world, from its object's current transform.
void ColliderWorldPose(const Collider& c, glm::vec3 scale, glm::vec3& pos, glm::quat& rot);

}  // namespace engine::physics_internal
