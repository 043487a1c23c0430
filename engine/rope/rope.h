#pragma once
// A particle rope (position-based dynamics). The particles are laid evenly along a spawn curve
// given in the rope object's local frame; the curve's length is the rope's rest length. Each
// physics step (after the bodies have moved) the rope falls, loses `EnergyLoss` of its speed per
// 1/60 s, keeps its segments at their rest length, and is pushed out of the non-trigger colliders
// on `CollisionMask` (floors, walls, other objects; the rope does not push them back). Particles
// tied by a RopeConnection follow their target; see rope_connection.h for how the rope pulls
// bodies.
//
// Stretching: when the tied points are farther apart than the rope's rest length, the segments
// between them lengthen evenly, so the rope pulls straight instead of fighting itself; the pull on
// the bodies grows with the stretch but is capped (RopeConnection::MaxForce). A particle never
// moves more than one radius per sub-step on its own, so the rope neither explodes nor jumps
// through a floor thicker than its diameter.
//
// Sleep: a rope whose free particles have all but stopped for half a second stops simulating
// until a tied point moves, a tie is added or removed, or what it can touch changes (a collider
// appears, goes or moves, or gravity changes) by more than 1e-3 units from where it was
// when the rope came to rest. Tied particles keep following their points while the rope sleeps,
// and a taut sleeping rope still pulls its bodies.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

class Collider;
class PhysicsWorld;
class RigidBody;
class RopeConnection;
namespace rope_internal {
struct Pin;
struct Obstacle;
struct Arc;
struct Scratch;
}  // namespace rope_internal

class Rope : public Component {
public:
    Rope();
    ~Rope() override;

    // The spawn curve; a change lays the particles anew at the next step (or read).
    void AddSpawnPoint(glm::vec3 localPoint);
    void ClearSpawnPoints();
    const std::vector<glm::vec3>& SpawnPoints() const { return spawnPoints_; }

    // Collision (and drawing) radius of every particle; default 0.1.
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    // Fraction of the particles' speed lost per 1/60 s, 0..1; default 0.05.
    float EnergyLoss() const { return energyLoss_; }
    void SetEnergyLoss(float energyLoss);
    // Share of the sliding speed lost while a particle touches a collider, 0..1; default 0.3.
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    // The sharpest bend the rope takes at a particle, in degrees between neighbouring segments,
    // 0 to 180 (180: no resistance, the default). A sharper bend is opened out, never a gentler one
    // straightened, so a slack rope falls in curves and still comes to rest.
    float MaxBend() const { return maxBend_; }
    void SetMaxBend(float degrees);
    std::uint32_t CollisionMask() const { return collisionMask_; }
    void SetCollisionMask(std::uint32_t mask);
    // 0 (default): one particle every 1.5 radii along the curve, at least 2 and at most 200.
    int RequestedParticleCount() const { return requestedCount_; }
    void SetParticleCount(int count);

    // The particles in world space. Reading lays them out first if the rope is due to be built;
    // a rope with fewer than two spawn points has no particles.
    int ParticleCount() const;
    glm::vec3 ParticlePosition(int index) const;  // the zero vector for an index out of range
    const std::vector<glm::vec3>& ParticlePositions() const;
    float RestLength() const;
    // Along the particles now.
    float CurrentLength() const;
    // Lays the particles along the spawn curve now, at rest.
    void Build();

    // One step: called by the RopeSystem each physics step.
    void Simulate(float dt, PhysicsWorld& world, const std::vector<RopeConnection*>& connections);
    // Colliders a settling rope passes through (an old build about to go, say).
    using ColliderFilter = std::function<bool(const Collider&)>;
    // Lets the rope fall to rest before it is first seen. A rope tied at both ends is first laid
    // between its tied points, its slack in a flat arc to the side with less in the way (laid
    // out along the spawn curve, a slack rope would reach past its far end and through whatever
    // stands there); then steps of 1/60 s run with the tied points held where they are and no
    // pull on their bodies, until the rope sleeps or `maxSteps` have run. A slack rope that rests
    // longer than its length (caught on both sides of a device it was laid through) is laid and
    // let fall again along other arcs, up to twelve, and the least stretched is kept. Returns the
    // steps run.
    int Settle(PhysicsWorld& world, const std::vector<RopeConnection*>& connections, int maxSteps, const ColliderFilter& ignore = {});
    // Asleep (see above); a changed setting or a new spawn curve wakes it.
    bool IsSleeping() const { return asleep_; }
    void WakeUp();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildIfDue() const;
    // Settle's layouts (rope_layout.cpp): up to `most` arcs between the two end ties that the rope
    // may be laid along, the likeliest first; none when it is not tied at both ends.
    std::vector<rope_internal::Arc> ArcsBetweenTies(PhysicsWorld& world, const std::vector<RopeConnection*>& connections, const ColliderFilter& ignore, std::size_t most);
    void LayAlong(const rope_internal::Arc& arc);
    void Advance(float dt, PhysicsWorld& world, const std::vector<RopeConnection*>& connections, bool pullBodies, const ColliderFilter& ignore);
    void BuildNow();
    // The sub-stepped motion of one step (Simulate decides whether it runs).
    void Step(float dt, glm::vec3 gravity, const std::vector<rope_internal::Pin>& pins, const std::vector<char>& pinned,
              const std::vector<rope_internal::Obstacle>& obstacles);
    // Collisions of one sub-step (Step), against the obstacles NearObstacles found for each run
    // of particles where the step began.
    void NearObstacles(const std::vector<rope_internal::Obstacle>& obstacles);
    void Collide(float h, const std::vector<rope_internal::Obstacle>& obstacles);

    std::vector<glm::vec3> spawnPoints_;
    float radius_ = 0.1f;
    float energyLoss_ = 0.05f;
    float friction_ = 0.3f;
    float maxBend_ = 180.0f;
    std::uint32_t collisionMask_ = ~(1u << 2);
    int requestedCount_ = 0;

    bool due_ = true;  // the spawn curve changed since the particles were laid
    float restLength_ = 0.0f;
    float segmentRest_ = 0.0f;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> previous_;
    std::vector<glm::vec3> velocities_;
    // Per tied particle: the target point at the end of the last step.
    std::vector<glm::vec3> lastPinPoints_;
    std::vector<int> lastPinIndices_;

    // Sleep: steps in a row with the rope still, and what it could touch when they began.
    int quietSteps_ = 0;
    bool asleep_ = false;
    std::vector<float> lastSurroundings_;
    // The last look a sleeping rope took at its surroundings (Simulate only): the area, the
    // world's and the scene's change counts, and the ties. With all of them as they were, the
    // same look would find the same and leave the rope asleep, so it is not taken.
    struct Tie {
        int index;
        glm::vec3 point;
        const RopeConnection* connection;
        const RigidBody* body;
        bool operator==(const Tie&) const = default;
    };
    struct Look {
        bool asleep = false;
        glm::vec3 min{0.0f}, max{0.0f};
        std::uint64_t world = 0;
        std::uint64_t poses = 0;
        std::vector<Tie> ties;
    } look_;
    // What a step works in, kept from step to step so that a step allocates nothing.
    std::unique_ptr<rope_internal::Scratch> scratch_;
};

}  // namespace engine
