// One step of the rope: sub-stepped position-based dynamics with tied particles, even stretching
// between tied points, collisions against the world's colliders, and the pull on tied bodies.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_geometry.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_connection.h"

namespace engine {
namespace rope_internal {

struct Pin {
    int index;
    glm::vec3 from;
    glm::vec3 to;
    RopeConnection* connection;
};

struct Obstacle {
    WorldShape shape;
    glm::quat inverse;  // of the shape's rotation, worked out once a step
    glm::vec3 lo, hi;   // bounds grown by the particle radius
    bool plain;         // both rotations are PlainRotation
};

struct Scratch {
    std::vector<Pin> pins;
    std::vector<char> pinned;
    std::vector<Obstacle> obstacles;
    std::vector<float> weight;  // per particle: 0 tied, 1 free
    std::vector<float> target;  // per segment: its length in this sub-step
    std::vector<std::size_t> near;       // per run of particles, the obstacles near it (count a run)
    std::vector<std::size_t> nearCount;  // per run
    std::vector<glm::vec3> runLo, runHi; // per run, the box they were chosen by
    std::vector<float> surroundings;
    std::vector<Collider*> colliders;
};

}  // namespace rope_internal

namespace {

using rope_internal::Obstacle;
using rope_internal::Pin;

constexpr int kSubsteps = 6;
constexpr int kIterations = 2;
// Slack below this share of the rest length is not a pull (the solver leaves segments that long).
constexpr float kStretchSlack = 0.01f;
// A rope whose free particles all move slower than this (units/s) for this many steps in a row,
// with nothing around it changing, falls asleep.
constexpr float kSleepSpeed = 0.02f;
constexpr int kStepsToSleep = 30;
// A particle sliding along a collider slower than this (units/s) holds where it is.
constexpr float kHoldSpeed = 0.1f;
// How far what the rope depends on may drift from where it was when the rope came to rest before
// the rope wakes (a body Bullet keeps awake creeps by far less than this a step).
constexpr float kSleepDrift = 1e-3f;

// Particles are tested against obstacles in runs of this many neighbours along the rope: only the
// obstacles that meet the run's box can hold one of them.
constexpr int kRun = 8;
// How far (in radii) a run's box reaches past its particles where the step begins: obstacles
// that meet it are the run's near ones for the whole step.
constexpr float kRunMargin = 0.25f;
// Arcs a settling rope tries besides the first when that one comes to rest caught.
constexpr std::size_t kArcsTried = 12;

// A fix moves both ends by their weights: both free (a weight of 1 leaves the fix as it is), or one tied.
[[gnu::always_inline]] inline void ShareFix(glm::vec3& a, glm::vec3& b, const glm::vec3& fix, float wa, float wb, float w) {
    if (w == 2.0f) {
        a += fix;
        b -= fix;
    } else {
        a += fix * wa;
        b -= fix * wb;
    }
}

// Opens every bend sharper than the rope allows: the particles two apart are kept at least
// `minSpan` apart (a one-sided constraint, so gentle curves are left as they lie).
void OpenSharpBends(glm::vec3* positions, std::size_t n, const float* weight, float minSpan) {
    for (std::size_t a = 0; a + 2 < n; ++a) {
        const std::size_t b = a + 2;
        const float wa = weight[a];
        const float wb = weight[b];
        const float w = wa + wb;
        if (w == 0.0f) continue;
        const glm::vec3 delta = positions[b] - positions[a];
        const float len = glm::length(delta);
        if (len >= minSpan || len < 1e-9f) continue;
        ShareFix(positions[a], positions[b], delta * ((len - minSpan) / (len * w)), wa, wb, w);
    }
}

// One segment brought to its target length, the free ends sharing the move.
[[gnu::always_inline]] inline void Relax(glm::vec3* position, const float* weight, const float* target, int a) {
    const int b = a + 1;
    const float wa = weight[a];
    const float wb = weight[b];
    const float w = wa + wb;
    if (w == 0.0f) return;
    const glm::vec3 delta = position[b] - position[a];
    const float len = glm::length(delta);
    if (len < 1e-9f) return;
    ShareFix(position[a], position[b], delta * ((len - target[a]) / (len * w)), wa, wb, w);
}

bool Inside(const Obstacle& o, glm::vec3 p) {
    return p.x >= o.lo.x && p.y >= o.lo.y && p.z >= o.lo.z && p.x <= o.hi.x && p.y <= o.hi.y && p.z <= o.hi.z;
}

bool Meets(const Obstacle& o, glm::vec3 lo, glm::vec3 hi) {
    return o.lo.x <= hi.x && o.lo.y <= hi.y && o.lo.z <= hi.z && o.hi.x >= lo.x && o.hi.y >= lo.y && o.hi.z >= lo.z;
}

// ClosestSurface of the obstacle's shape, with its inverse rotation at hand: the normal in world
// space and the distance (the point is left in the shape's frame; the rope does not use it).
SurfacePoint Closest(const Obstacle& o, glm::vec3 worldPoint) {
    const glm::vec3 local = RotateExactly(o.inverse, o.plain, worldPoint - o.shape.center);
    SurfacePoint s = ClosestSurface(o.shape.desc, local);
    s.normal = RotateExactly(o.shape.rotation, o.plain, s.normal);
    return s;
}

// A particle whose centre is inside a box leaves through the nearest face that opens onto free
// space. A face flush against another obstacle is no way out: through a device's bottom a
// particle lands inside the floor, which sends it straight back, and it stays caught under the
// floor with its segments stretched.
SurfacePoint OpenExit(const Obstacle& o, glm::vec3 worldPoint, float radius, const std::vector<Obstacle>& obstacles, const SurfacePoint& nearest) {
    const glm::vec3 h = o.shape.desc.halfExtents;
    const glm::vec3 local = o.inverse * (worldPoint - o.shape.center);
    struct Face {
        float depth;
        int axis;
        float sign;
    };
    Face faces[6];
    for (int axis = 0; axis < 3; ++axis) {
        faces[2 * axis] = {h[axis] - local[axis], axis, 1.0f};
        faces[2 * axis + 1] = {h[axis] + local[axis], axis, -1.0f};
    }
    std::sort(std::begin(faces), std::end(faces), [](const Face& a, const Face& b) { return a.depth < b.depth; });
    for (const Face& f : faces) {
        glm::vec3 exit = local;
        exit[f.axis] = f.sign * (h[f.axis] + radius);
        const glm::vec3 world = o.shape.center + o.shape.rotation * exit;
        bool open = true;
        for (const Obstacle& other : obstacles) {
            if (&other == &o || !Inside(other, world)) continue;
            if (Closest(other, world).distance < 0.0f) {
                open = false;
                break;
            }
        }
        if (!open) continue;
        glm::vec3 onFace = local;
        onFace[f.axis] = f.sign * h[f.axis];
        glm::vec3 normal(0.0f);
        normal[f.axis] = f.sign;
        return {o.shape.center + o.shape.rotation * onFace, o.shape.rotation * normal, -f.depth};
    }
    return nearest;
}

float* Append(float* out, glm::vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    return out + 3;
}

// Everything outside the rope that its step depends on, flattened into `out`: two lists that are
// Near mean the rope would move as it did.
void Surroundings(glm::vec3 gravity, const std::vector<Pin>& pins, const std::vector<Obstacle>& obstacles, std::vector<float>& out) {
    out.resize(3 + pins.size() * 4 + obstacles.size() * 14);
    float* at = Append(out.data(), gravity);
    for (const Pin& p : pins) {
        *at++ = static_cast<float>(p.index);
        at = Append(at, p.to);
    }
    for (const Obstacle& o : obstacles) {
        const ShapeDesc& d = o.shape.desc;
        *at++ = static_cast<float>(d.kind);
        *at++ = static_cast<float>(d.axis);
        *at++ = d.radius;
        *at++ = d.halfHeight;
        at = Append(at, d.halfExtents);
        at = Append(at, o.shape.center);
        *at++ = o.shape.rotation.w;
        *at++ = o.shape.rotation.x;
        *at++ = o.shape.rotation.y;
        *at++ = o.shape.rotation.z;
    }
}

bool Near(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(std::abs(a[i] - b[i]) <= kSleepDrift)) return false;
    }
    return true;
}

RigidBody* DynamicBody(const RopeConnection& c) {
    RigidBody* b = c.Body();
    return b && !b->IsKinematic() && b->IsActiveAndEnabled() ? b : nullptr;
}

}  // namespace

void Rope::Step(float dt, glm::vec3 gravity, const std::vector<Pin>& pins, const std::vector<char>& pinned, const std::vector<Obstacle>& obstacles) {
    const int n = static_cast<int>(positions_.size());
    const float h = dt / static_cast<float>(kSubsteps);
    const float keep = std::pow(1.0f - energyLoss_, h * 60.0f);
    rope_internal::Scratch& scratch = *scratch_;
    scratch.weight.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) scratch.weight[static_cast<std::size_t>(i)] = pinned[static_cast<std::size_t>(i)] ? 0.0f : 1.0f;
    scratch.target.resize(static_cast<std::size_t>(n - 1));
    glm::vec3* const position = positions_.data();
    glm::vec3* const previous = previous_.data();
    glm::vec3* const velocity = velocities_.data();
    const float* const weight = scratch.weight.data();
    float* const target = scratch.target.data();
    const glm::vec3 fall = gravity * h;
    // Two segments meeting at the sharpest bend allowed span this much.
    const float minSpan = 2.0f * segmentRest_ * std::cos(0.5f * glm::radians(maxBend_));
    const bool resistsBending = maxBend_ < 180.0f && n > 2;


    NearObstacles(obstacles);
    for (int s = 1; s <= kSubsteps; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(kSubsteps);
        for (int i = 0; i < n; ++i) {
            previous[i] = position[i];
            if (weight[i] == 0.0f) continue;
            velocity[i] = (velocity[i] + fall) * keep;
            glm::vec3 move = velocity[i] * h;
            const float len = glm::length(move);
            if (len > radius_) move *= radius_ / len;
            position[i] += move;
        }
        for (const Pin& p : pins) position[p.index] = glm::mix(p.from, p.to, t);

        // Between two tied particles that are farther apart than the rope allows, every segment
        // takes an equal share of the distance.
        std::fill(target, target + (n - 1), segmentRest_);
        for (std::size_t k = 1; k < pins.size(); ++k) {
            const int a = pins[k - 1].index;
            const int b = pins[k].index;
            const float d = glm::distance(position[a], position[b]);
            const float share = d / static_cast<float>(b - a);
            if (share > segmentRest_) std::fill(target + a, target + b, share);
        }

        // Forward, then backward.
        for (int iteration = 0; iteration < kIterations; ++iteration) {
            if (iteration % 2 == 0) {
                for (int a = 0; a < n - 1; ++a) Relax(position, weight, target, a);
            } else {
                for (int a = n - 2; a >= 0; --a) Relax(position, weight, target, a);
            }
            if (resistsBending) OpenSharpBends(position, static_cast<std::size_t>(n), weight, minSpan);
        }

        Collide(h, obstacles);
        for (int i = 0; i < n; ++i) velocity[i] = (position[i] - previous[i]) / h;
    }
}

void Rope::NearObstacles(const std::vector<Obstacle>& obstacles) {
    rope_internal::Scratch& scratch = *scratch_;
    const int n = static_cast<int>(positions_.size());
    const std::size_t runs = static_cast<std::size_t>((n + kRun - 1) / kRun);
    const std::size_t count = obstacles.size();
    scratch.near.resize(runs * count);
    scratch.nearCount.resize(runs);
    scratch.runLo.resize(runs);
    scratch.runHi.resize(runs);
    const glm::vec3* const position = positions_.data();
    for (std::size_t r = 0; r < runs; ++r) {
        const int first = static_cast<int>(r) * kRun;
        const int last = std::min(n, first + kRun);
        glm::vec3 lo = position[first], hi = lo;
        for (int i = first + 1; i < last; ++i) {
            lo = glm::min(lo, position[i]);
            hi = glm::max(hi, position[i]);
        }
        lo -= glm::vec3(kRunMargin * radius_);
        hi += glm::vec3(kRunMargin * radius_);
        // A particle that is not a number leaves the box unknown: every obstacle is near.
        const bool known = lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z;
        std::size_t* const near = scratch.near.data() + r * count;
        std::size_t nearCount = 0;
        for (std::size_t k = 0; k < count; ++k) {
            if (!known || Meets(obstacles[k], lo, hi)) near[nearCount++] = k;
        }
        scratch.nearCount[r] = nearCount;
        scratch.runLo[r] = lo;
        scratch.runHi[r] = hi;
    }
}

void Rope::Collide(float h, const std::vector<Obstacle>& obstacles) {
    const int n = static_cast<int>(positions_.size());
    glm::vec3* const position = positions_.data();
    const glm::vec3* const previous = previous_.data();
    const rope_internal::Scratch& scratch = *scratch_;
    const float* const weight = scratch.weight.data();
    const Obstacle* const obstacle = obstacles.data();
    const std::size_t count = obstacles.size();
    const float hold = kHoldSpeed * h;

    // Each particle meets the obstacles in their order. While it is inside its run's box, only the
    // obstacles that meet the box can hold it; outside the box (moved there in this step, or
    // pushed out now), it meets every later one. Most particles are outside most obstacles'
    // bounds: that test comes first, inline.
    const auto collide = [&](int i, const Obstacle& o) {
        glm::vec3& p = position[i];
        SurfacePoint sp = Closest(o, p);
        if (sp.distance >= radius_) return false;
        if (sp.distance < 0.0f && o.shape.desc.kind == ShapeKind::Box) sp = OpenExit(o, p, radius_, obstacles, sp);
        p += sp.normal * (radius_ - sp.distance);
        const glm::vec3 moved = p - previous[i];
        const glm::vec3 sliding = moved - sp.normal * glm::dot(moved, sp.normal);
        // Slower than this along a surface, a particle holds (static friction): a cable
        // resting over an edge stays there instead of creeping off it for seconds.
        p -= glm::length(sliding) < hold ? sliding : sliding * friction_;
        return true;
    };
    const auto inBox = [](glm::vec3 p, glm::vec3 lo, glm::vec3 hi) {
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    };
    for (int first = 0, r = 0; first < n; first += kRun, ++r) {
        const int last = std::min(n, first + kRun);
        const glm::vec3 lo = scratch.runLo[static_cast<std::size_t>(r)];
        const glm::vec3 hi = scratch.runHi[static_cast<std::size_t>(r)];
        const std::size_t* const near = scratch.near.data() + static_cast<std::size_t>(r) * count;
        const std::size_t nearCount = scratch.nearCount[static_cast<std::size_t>(r)];
        for (int i = first; i < last; ++i) {
            if (weight[i] == 0.0f) continue;
            std::size_t from = 0;
            if (inBox(position[i], lo, hi)) {
                std::size_t j = 0;
                for (; j < nearCount; ++j) {
                    const Obstacle& o = obstacle[near[j]];
                    if (!Inside(o, position[i]) || !collide(i, o)) continue;
                    if (!inBox(position[i], lo, hi)) break;
                }
                if (j == nearCount) continue;
                from = near[j] + 1;
            }
            for (std::size_t k = from; k < count; ++k) {
                if (Inside(obstacle[k], position[i])) collide(i, obstacle[k]);
            }
        }
    }
}

Rope::Rope() : scratch_(std::make_unique<rope_internal::Scratch>()) {}
Rope::~Rope() = default;

void Rope::Simulate(float dt, PhysicsWorld& world, const std::vector<RopeConnection*>& connections) { Advance(dt, world, connections, true, {}); }

int Rope::Settle(PhysicsWorld& world, const std::vector<RopeConnection*>& connections, int maxSteps, const ColliderFilter& ignore) {
    constexpr float kStep = 1.0f / 60.0f;
    int steps = 0;
    const auto settleAlong = [&](const rope_internal::Arc& arc) {
        LayAlong(arc);
        for (int k = 0; k < maxSteps && !asleep_; ++k, ++steps) Advance(kStep, world, connections, false, ignore);
        return CurrentLength() - restLength_;
    };
    std::vector<rope_internal::Arc> arcs = ArcsBetweenTies(world, connections, ignore, 1);
    if (arcs.empty()) {
        // Not tied at both ends: it falls from where it was laid.
        for (; steps < maxSteps && !asleep_; ++steps) Advance(kStep, world, connections, false, ignore);
        return steps;
    }
    // A slack rope that comes to rest longer than its length is caught on something and would
    // pull its ends from the first frame on: the other arcs are tried, and the one that rests
    // least stretched is kept.
    const bool slack = glm::distance(arcs[0].a, arcs[0].b) < restLength_;
    const float caught = kStretchSlack * restLength_;
    float bestExcess = settleAlong(arcs[0]);
    if (!slack || bestExcess <= caught) return steps;
    arcs = ArcsBetweenTies(world, connections, ignore, 1 + kArcsTried);
    std::size_t best = 0;
    for (std::size_t k = 1; k < arcs.size(); ++k) {
        const float excess = settleAlong(arcs[k]);
        if (excess < bestExcess) {
            bestExcess = excess;
            best = k;
        }
        if (excess <= caught) return steps;
    }
    settleAlong(arcs[best]);
    return steps;
}

void Rope::Advance(float dt, PhysicsWorld& world, const std::vector<RopeConnection*>& connections, bool pullBodies, const ColliderFilter& ignore) {
    BuildIfDue();
    const int n = static_cast<int>(positions_.size());
    if (n < 2 || !(dt > 0)) return;

    // Tied particles: the first connection on a particle wins.
    std::vector<Pin>& pins = scratch_->pins;
    std::vector<char>& pinned = scratch_->pinned;
    pins.clear();
    pinned.assign(static_cast<std::size_t>(n), 0);
    for (RopeConnection* c : connections) {
        const int index = static_cast<int>(std::lround(c->RopeLocation() * static_cast<float>(n - 1)));
        if (pinned[static_cast<std::size_t>(index)]) continue;
        pinned[static_cast<std::size_t>(index)] = 1;
        const glm::vec3 to = c->TiedPoint();
        glm::vec3 from = to;
        for (std::size_t k = 0; k < lastPinIndices_.size(); ++k) {
            if (lastPinIndices_[k] == index) from = lastPinPoints_[k];
        }
        pins.push_back({index, from, to, c});
    }
    std::sort(pins.begin(), pins.end(), [](const Pin& a, const Pin& b) { return a.index < b.index; });

    // What the rope can touch this step.
    glm::vec3 lo = positions_[0], hi = positions_[0];
    float fastest = 0.0f;
    for (int i = 0; i < n; ++i) {
        lo = glm::min(lo, positions_[static_cast<std::size_t>(i)]);
        hi = glm::max(hi, positions_[static_cast<std::size_t>(i)]);
        fastest = std::max(fastest, glm::length(velocities_[static_cast<std::size_t>(i)]));
    }
    for (const Pin& p : pins) {
        lo = glm::min(lo, p.to);
        hi = glm::max(hi, p.to);
    }
    const glm::vec3 reach(radius_ + fastest * dt + 0.5f);
    const Bounds area{lo - reach, hi + reach, false};

    // A sleeping rope that last looked, asleep, at this same area of a world and a scene that have
    // not changed since, with the same ties, would find what it found then and stay asleep: it
    // does not look again.
    const bool simulating = pullBodies && !ignore;
    Look now;
    if (simulating && asleep_) {
        now = {true, area.min, area.max, world.ChangeCount(), GetScene().PoseChanges(), {}};
        now.ties.reserve(pins.size());
        for (const Pin& p : pins) now.ties.push_back({p.index, p.to, p.connection, p.connection->Body()});
    }
    const bool unchanged = simulating && asleep_ && look_.asleep && now.min == look_.min && now.max == look_.max &&
                           now.world == look_.world && now.poses == look_.poses && now.ties == look_.ties;
    look_.asleep = false;

    std::vector<Obstacle>& obstacles = scratch_->obstacles;
    obstacles.clear();
    const glm::vec3 gravity = world.Gravity();
    if (!unchanged) {
        world.CollidersInBounds(area, collisionMask_, QueryTriggers::Ignore, scratch_->colliders);
        for (Collider* c : scratch_->colliders) {
            if (ignore && ignore(*c)) continue;
            // The rope starts inside the bodies it is tied to; it passes through them, and through
            // a moving body while a tied point lies in it (a car parked over its cable's post).
            RigidBody* owner = c->AttachedRigidbody();
            bool tiedBody = false;
            for (const Pin& p : pins) tiedBody = tiedBody || (owner && owner == p.connection->Body());
            if (tiedBody) continue;
            Obstacle o;
            o.shape = c->GetWorldShape();
            const glm::vec3 half = BoundsHalfSize(o.shape) + glm::vec3(radius_);
            o.lo = o.shape.center - half;
            o.hi = o.shape.center + half;
            // A tied point outside the grown bounds lies at least a radius (1e-3 or more) outside
            // the shape, far beyond the rounding of the exact test.
            bool holdsTie = false;
            for (const Pin& p : pins) holdsTie = holdsTie || (owner && Inside(o, p.to) && ClosestSurface(o.shape, p.to).distance < 0.0f);
            if (holdsTie) continue;
            o.inverse = glm::inverse(o.shape.rotation);
            o.plain = PlainRotation(o.shape.rotation) && PlainRotation(o.inverse);
            obstacles.push_back(o);
        }
        std::vector<float>& surroundings = scratch_->surroundings;
        Surroundings(gravity, pins, obstacles, surroundings);
        if (!Near(surroundings, lastSurroundings_)) {
            asleep_ = false;
            quietSteps_ = 0;
        }
        if (quietSteps_ == 0) std::swap(lastSurroundings_, surroundings);
        // Taken asleep and left asleep, this look holds until something it saw changes.
        if (now.asleep && asleep_) look_ = std::move(now);
    } else {
        look_.asleep = true;
    }
    if (asleep_) {
        for (const Pin& p : pins) positions_[static_cast<std::size_t>(p.index)] = p.to;
    } else {
        Step(dt, gravity, pins, pinned, obstacles);
        float freeSpeed = 0.0f;
        for (int i = 0; i < n; ++i) {
            if (!pinned[static_cast<std::size_t>(i)]) freeSpeed = std::max(freeSpeed, glm::length(velocities_[static_cast<std::size_t>(i)]));
        }
        quietSteps_ = freeSpeed < kSleepSpeed ? quietSteps_ + 1 : 0;
        if (quietSteps_ >= kStepsToSleep) {
            asleep_ = true;
            std::fill(velocities_.begin(), velocities_.end(), glm::vec3(0.0f));
        }
    }

    // The pull on tied bodies, span by span: a one-sided velocity constraint along the rope at
    // each tied end (see rope_connection.h).
    for (const Pin& p : pins) p.connection->lastPull_ = glm::vec3(0.0f);
    for (std::size_t k = 1; pullBodies && k < pins.size(); ++k) {
        const Pin& a = pins[k - 1];
        const Pin& b = pins[k];
        float path = 0.0f;
        for (int i = a.index; i < b.index; ++i) {
            path += glm::distance(positions_[static_cast<std::size_t>(i)], positions_[static_cast<std::size_t>(i + 1)]);
        }
        const float rest = segmentRest_ * static_cast<float>(b.index - a.index);
        const float stretch = path - rest * (1.0f + kStretchSlack);
        if (stretch <= 0.0f) continue;
        RigidBody* bodyA = DynamicBody(*a.connection);
        RigidBody* bodyB = DynamicBody(*b.connection);
        const float w = (bodyA ? 1.0f / bodyA->Mass() : 0.0f) + (bodyB ? 1.0f / bodyB->Mass() : 0.0f);
        if (w <= 0.0f) continue;
        // Inward direction at each end, taken about a unit along the rope (the nearest particles
        // may sit beside the tied point), and how fast the ends move apart along the rope.
        const int look = std::clamp(static_cast<int>(std::ceil(1.0f / std::max(segmentRest_, 1e-3f))), 1, b.index - a.index);
        auto inward = [&](const Pin& end, int step) {
            const glm::vec3 d = positions_[static_cast<std::size_t>(end.index + step * look)] - end.to;
            const float len = glm::length(d);
            return len > 1e-9f ? d / len : glm::vec3(0.0f);
        };
        auto pointVelocity = [&](const Pin& end, RigidBody* body) {
            return body ? body->PointVelocity(end.to) : (end.to - end.from) / dt;
        };
        const glm::vec3 inA = inward(a, +1);
        const glm::vec3 inB = inward(b, -1);
        const float separating = -glm::dot(pointVelocity(a, bodyA), inA) - glm::dot(pointVelocity(b, bodyB), inB);
        auto pull = [&](const Pin& end, RigidBody* body, glm::vec3 dir) {
            if (!body || dir == glm::vec3(0.0f)) return;
            RopeConnection& c = *end.connection;
            const float reel = std::min(c.Stiffness() * stretch / dt, c.MaxReturnSpeed());
            float impulse = (reel + c.Damping() * separating) / w;
            impulse = std::clamp(impulse, 0.0f, c.MaxForce() * dt);
            if (impulse <= 0.0f) return;
            body->AddForceAtPosition(dir * impulse, end.to, ForceMode::Impulse);
            c.lastPull_ += dir * (impulse / dt);
        };
        pull(a, bodyA, inA);
        pull(b, bodyB, inB);
    }

    lastPinIndices_.clear();
    lastPinPoints_.clear();
    for (const Pin& p : pins) {
        lastPinIndices_.push_back(p.index);
        lastPinPoints_.push_back(p.to);
        velocities_[static_cast<std::size_t>(p.index)] = (p.to - p.from) / dt;
    }
}

}  // namespace engine
