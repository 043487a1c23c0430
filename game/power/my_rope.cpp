/*
 * Builds a cable's rope from stored settings and ties its two ends. Setters only store their
 * values, apart from SetMaterial, which also reaches an existing tube; Init then reads them once,
 * so a length or attach point set afterwards does not change the rope.
 */
#include "game/power/my_rope.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/rope/rope_connection.h"
#include "engine/rope/rope_tube.h"

namespace {

// The connection on `holder` that ties `rope`, or a new one at `location` along it.
engine::RopeConnection& ConnectionOn(engine::GameObject& holder, engine::Rope& rope, float location) {
    // The search matches the rope because a holder may carry connections for other ropes. A
    // connection found this way keeps its own location; only a new one gets the location passed
    // in.
    for (engine::RopeConnection* c : holder.GetComponents<engine::RopeConnection>()) {
        if (c->GetRope() == &rope) return *c;
    }
    auto& c = holder.AddComponent<engine::RopeConnection>();
    c.SetRopeLocation(location);
    return c;
}

}  // namespace

void MyRope::Awake() {
    // A rope given through SetRope before this point is kept.
    if (!rope_) rope_ = GetGameObject().GetComponent<engine::Rope>();
}

void MyRope::Init() {
    if (isInitialized_) return;
    isInitialized_ = true;
    engine::GameObject& self = GetGameObject();
    if (!rope_) rope_ = self.GetComponent<engine::Rope>();
    if (!rope_) rope_ = &self.AddComponent<engine::Rope>();
    engine::Rope& rope = *rope_;
    // The tube goes on the rope's own object, which need not be this one when the rope came from
    // SetRope.
    if (!rope.GetGameObject().GetComponent<engine::RopeTube>()) rope.GetGameObject().AddComponent<engine::RopeTube>();
    // Repeated now that the tube exists: a material set earlier could only be stored.
    SetMaterial(material_);

    rope.AddSpawnPoint({0, 0, 0});
    // A length of 10 gives MaxDistance 8, so the rope runs from (0, 0, 0) to (8, 0, 0).
    rope.AddSpawnPoint({MaxDistance(), 0, 0});
    rope.SetRadius(kRadius);
    rope.SetEnergyLoss(kEnergyLoss);
    rope.SetMaxBend(kMaxBend);

    if (engine::GameObject* first = first_.Get()) {
        engine::RopeConnection& c = ConnectionOn(rope.GetGameObject(), rope, 0.0f);
        c.SetRope(&rope);
        c.SetTarget(first);
    } else {
        engine::Log::Warning("cable " + self.Name() + " has no first attach point; its device end hangs free");
    }
    if (engine::GameObject* end = end_.Get()) {
        engine::RopeConnection& c = ConnectionOn(*end, rope, 1.0f);
        c.SetRope(&rope);
        c.SetTarget(end);
    } else {
        engine::Log::Warning("cable " + self.Name() + " has no end attach point; its plug end hangs free");
    }
}

void MyRope::SetMaterial(std::shared_ptr<engine::Material> material) {
    material_ = std::move(material);
    engine::Rope* rope = rope_.Get();
    if (!rope) return;
    if (auto* tube = rope->GetGameObject().GetComponent<engine::RopeTube>()) tube->SetMaterial(material_);
}

glm::vec3 MyRope::GetCenterPos() const {
    const engine::Rope* rope = rope_.Get();
    const int count = rope ? rope->ParticleCount() : 0;
    if (count <= 1) return GetTransform().Position();
    // Integer division picks the particle: both 8 and 9 particles give index 4.
    return rope->ParticlePosition(count / 2);
}
