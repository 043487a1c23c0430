// Laying a rope between its tied points before it settles: the straight line when it is taut, else
// the line bowed sideways in one flat sine arc whose length is the rope's rest length (a loose
// loop; several shorter waves fold into kinks as they fall).
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_connection.h"

namespace engine {
namespace {

constexpr int kSamples = 128;
constexpr float kPi = 3.14159265f;

glm::vec3 ArcPoint(glm::vec3 a, glm::vec3 b, glm::vec3 side, float bow, float s) { return a + (b - a) * s + side * (bow * std::sin(kPi * s)); }

float ArcLength(glm::vec3 a, glm::vec3 b, glm::vec3 side, float bow) {
    float length = 0.0f;
    glm::vec3 last = a;
    for (int i = 1; i <= kSamples; ++i) {
        const glm::vec3 p = ArcPoint(a, b, side, bow, static_cast<float>(i) / kSamples);
        length += glm::distance(last, p);
        last = p;
    }
    return length;
}

}  // namespace

void Rope::LayBetweenTies(PhysicsWorld& world, const std::vector<RopeConnection*>& connections, const ColliderFilter& ignore) {
    BuildIfDue();
    const int n = static_cast<int>(positions_.size());
    if (n < 3) return;
    const RopeConnection* first = nullptr;
    const RopeConnection* last = nullptr;
    for (const RopeConnection* c : connections) {
        const long index = std::lround(c->RopeLocation() * static_cast<float>(n - 1));
        if (index == 0 && !first) first = c;
        if (index == n - 1 && !last) last = c;
    }
    if (!first || !last) return;
    const glm::vec3 a = first->TiedPoint();
    const glm::vec3 b = last->TiedPoint();

    glm::vec3 side(0.0f);
    float bow = 0.0f;
    const glm::vec3 flat(b.x - a.x, 0.0f, b.z - a.z);
    if (glm::distance(a, b) < restLength_) {
        side = glm::length(flat) > 1e-4f ? glm::normalize(glm::vec3(-flat.z, 0.0f, flat.x)) : glm::vec3(1, 0, 0);
        // The bow that gives the arc the rest length: the length grows with the bow.
        float lo = 0.0f, hi = restLength_;
        for (int i = 0; i < 30; ++i) {
            const float mid = 0.5f * (lo + hi);
            (ArcLength(a, b, side, mid) < restLength_ ? lo : hi) = mid;
        }
        bow = 0.5f * (lo + hi);
        // The side where fewer points of the arc stand in a collider (the tied bodies aside).
        const auto blocked = [&](glm::vec3 towards) {
            int count = 0;
            for (int i = 1; i < kSamples; ++i) {
                const glm::vec3 p = ArcPoint(a, b, towards, bow, static_cast<float>(i) / kSamples);
                for (Collider* c : world.OverlapSphere(p, radius_, collisionMask_, QueryTriggers::Ignore)) {
                    RigidBody* owner = c->AttachedRigidbody();
                    const bool tied = owner && (owner == first->Body() || owner == last->Body());
                    if (!tied && !(ignore && ignore(*c))) {
                        ++count;
                        break;
                    }
                }
            }
            return count;
        };
        if (blocked(-side) < blocked(side)) side = -side;
    }

    // Even spacing along the arc.
    std::vector<glm::vec3> curve{a};
    std::vector<float> along{0.0f};
    for (int i = 1; i <= kSamples; ++i) {
        curve.push_back(ArcPoint(a, b, side, bow, static_cast<float>(i) / kSamples));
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
