// Laying a rope between its tied points before it settles: the straight line when it is taut, else
// the line bowed sideways in one flat sine arc whose length is the rope's rest length (a loose
// loop; several shorter waves fold into kinks as they fall). When that arc settles caught on
// something (it ran through a device and came to rest on both sides of it, stretched), other arcs
// are tried: leaning up, with the hump nearer one end.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_connection.h"

namespace engine {
namespace rope_internal {

// The chord from a to b bowed towards `side` by a sine hump of `bow`; `skew` moves the hump's peak
// towards a (below 1) or towards b (above 1).
struct Arc {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    glm::vec3 side{0.0f};
    float bow = 0.0f;
    float skew = 1.0f;
};

}  // namespace rope_internal

namespace {

using rope_internal::Arc;

constexpr int kSamples = 128;
constexpr float kPi = 3.14159265f;

glm::vec3 ArcPoint(const Arc& arc, float s) {
    return arc.a + (arc.b - arc.a) * s + arc.side * (arc.bow * std::sin(kPi * std::pow(s, arc.skew)));
}

float ArcLength(const Arc& arc) {
    float length = 0.0f;
    glm::vec3 last = arc.a;
    for (int i = 1; i <= kSamples; ++i) {
        const glm::vec3 p = ArcPoint(arc, static_cast<float>(i) / kSamples);
        length += glm::distance(last, p);
        last = p;
    }
    return length;
}

// The bow that gives the arc the rope's length: the length grows with the bow.
Arc Bowed(glm::vec3 a, glm::vec3 b, glm::vec3 side, float skew, float length) {
    Arc arc{a, b, side, 0.0f, skew};
    float lo = 0.0f, hi = length;
    for (int i = 0; i < 30; ++i) {
        arc.bow = 0.5f * (lo + hi);
        (ArcLength(arc) < length ? lo : hi) = arc.bow;
    }
    arc.bow = 0.5f * (lo + hi);
    return arc;
}

struct Ties {
    const RopeConnection* first = nullptr;
    const RopeConnection* last = nullptr;
};

Ties EndTies(const std::vector<RopeConnection*>& connections, int n) {
    Ties t;
    for (const RopeConnection* c : connections) {
        const long index = std::lround(c->RopeLocation() * static_cast<float>(n - 1));
        if (index == 0 && !t.first) t.first = c;
        if (index == n - 1 && !t.last) t.last = c;
    }
    return t;
}

// How many points of the arc have a collider within `radius` (the tied bodies aside).
int Blocked(PhysicsWorld& world, const Arc& arc, float radius, std::uint32_t mask, const Ties& ties, const Rope::ColliderFilter& ignore) {
    int count = 0;
    for (int i = 1; i < kSamples; ++i) {
        const glm::vec3 p = ArcPoint(arc, static_cast<float>(i) / kSamples);
        for (Collider* c : world.OverlapSphere(p, radius, mask, QueryTriggers::Ignore)) {
            RigidBody* owner = c->AttachedRigidbody();
            const bool tied = owner && (owner == ties.first->Body() || owner == ties.last->Body());
            if (tied || (ignore && ignore(*c))) continue;
            ++count;
            break;
        }
    }
    return count;
}

}  // namespace

std::vector<Arc> Rope::ArcsBetweenTies(PhysicsWorld& world, const std::vector<RopeConnection*>& connections, const ColliderFilter& ignore, std::size_t most) {
    BuildIfDue();
    const int n = static_cast<int>(positions_.size());
    if (n < 3) return {};
    const Ties ties = EndTies(connections, n);
    if (!ties.first || !ties.last) return {};
    const glm::vec3 a = ties.first->TiedPoint();
    const glm::vec3 b = ties.last->TiedPoint();
    if (glm::distance(a, b) >= restLength_) return {Arc{a, b}};

    const glm::vec3 flat(b.x - a.x, 0.0f, b.z - a.z);
    const glm::vec3 side = glm::length(flat) > 1e-4f ? glm::normalize(glm::vec3(-flat.z, 0.0f, flat.x)) : glm::vec3(1, 0, 0);
    // First the flat side with less in the way.
    Arc arc = Bowed(a, b, side, 1.0f, restLength_);
    Arc other = arc;
    other.side = -side;
    if (Blocked(world, other, radius_, collisionMask_, ties, ignore) < Blocked(world, arc, radius_, collisionMask_, ties, ignore)) std::swap(arc, other);
    std::vector<Arc> arcs{arc};

    // Then the others: the other flat side, leaning up (to fall onto what stands in the way), then
    // with the hump nearer one end.
    for (const float skew : {1.0f, 0.5f, 2.0f, 0.35f, 3.0f, 0.25f}) {
        for (const float degrees : {0.0f, 30.0f, 60.0f, 15.0f, 45.0f}) {
            for (const float sign : {-1.0f, 1.0f}) {
                if (arcs.size() >= most) return arcs;
                if (degrees == 0.0f && sign > 0.0f && skew == 1.0f) continue;  // the first arc
                const float t = glm::radians(degrees);
                const glm::vec3 towards = glm::normalize(sign * arc.side * std::cos(t) + glm::vec3(0, std::sin(t), 0));
                arcs.push_back(Bowed(a, b, towards, skew, restLength_));
            }
        }
    }
    return arcs;
}

void Rope::LayAlong(const Arc& arc) {
    BuildIfDue();
    const int n = static_cast<int>(positions_.size());
    // Even spacing along the arc.
    std::vector<glm::vec3> curve{arc.a};
    std::vector<float> along{0.0f};
    for (int i = 1; i <= kSamples; ++i) {
        curve.push_back(ArcPoint(arc, static_cast<float>(i) / kSamples));
        along.push_back(along.back() + glm::distance(curve[curve.size() - 2], curve.back()));
    }
    const float total = along.back();
    std::size_t piece = 1;
    for (int i = 0; i < n; ++i) {
        const float s = total * static_cast<float>(i) / static_cast<float>(n - 1);
        while (piece + 1 < curve.size() && along[piece] < s) ++piece;
        const float span = along[piece] - along[piece - 1];
        const float f = span > 1e-9f ? std::clamp((s - along[piece - 1]) / span, 0.0f, 1.0f) : 0.0f;
        positions_[static_cast<std::size_t>(i)] = glm::mix(curve[piece - 1], curve[piece], f);
    }
    previous_ = positions_;
    std::fill(velocities_.begin(), velocities_.end(), glm::vec3(0.0f));
    WakeUp();
}

}  // namespace engine
