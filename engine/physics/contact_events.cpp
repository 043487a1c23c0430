// Contact and trigger events: gathered from Bullet's manifolds after the step, compared with the
// previous step's pairs, and delivered once the whole list is known (see collision.h).
#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"

namespace engine::physics_internal {
namespace {

// Solid shapes closer than this touch; triggers must overlap.
constexpr float kContactOffset = 0.01f;

enum class EventKind { Enter, Stay, Exit };

// What one pair of colliders did in this step, merged from every manifold contact that names the
// pair.
struct Touch {
    Collider* a = nullptr;  // the lower id
    Collider* b = nullptr;
    bool trigger = false;
    bool awake = false;
    std::vector<ContactPoint> points;  // seen from a
    glm::vec3 impulse{0.0f};           // on a
};

// Everything a delivery needs, taken before any listener runs.
struct Event {
    EventKind kind;
    bool trigger;
    std::uint64_t order;
    // Handles instead of pointers, because a listener called for an earlier event may destroy any
    // of these before this event is delivered.
    Handle<Collider> a, b;
    Handle<RigidBody> bodyA, bodyB;
    std::vector<ContactPoint> points;
    glm::vec3 impulse{0.0f};
};


// The raw listener pointer points into the component, so it may be used only after the handle has
// been found live.
struct Listener {
    Handle<Component> component;
    CollisionListener* listener;
};

// Listener components on the collider's object, then on its body's object when that differs.
std::vector<Listener> ListenersOf(const Handle<Collider>& collider, const Handle<RigidBody>& body) {
    std::vector<Listener> out;
    auto collect = [&](GameObject* o) {
        if (!o) return;
        // The cast is a look-up; whether a component is active walks its object's parents.
        for (const auto& c : o->Components()) {
            if (!c->IsAlive()) continue;
            auto* l = ComponentCast<CollisionListener>(c.get());
            if (l && c->IsActiveAndEnabled()) out.push_back({Handle<Component>(c.get()), l});
        }
    };
    GameObject* own = collider ? &collider->GetGameObject() : nullptr;
    GameObject* bodyObject = body ? &body->GetGameObject() : nullptr;
    collect(own);
    // A collider that sits on its body's own object would otherwise have its listeners called
    // twice.
    if (bodyObject != own) collect(bodyObject);
    return out;
}

// Reports one event to one side. The event is stored as seen from a, so the b side gets a mirrored
// copy: impulse and normals negated, and the two colliders of each contact swapped.
void Deliver(const Event& e, bool sideA) {
    const Handle<Collider>& self = sideA ? e.a : e.b;
    const Handle<Collider>& other = sideA ? e.b : e.a;
    const Handle<RigidBody>& selfBody = sideA ? e.bodyA : e.bodyB;
    const Handle<RigidBody>& otherBody = sideA ? e.bodyB : e.bodyA;
    // The list is fixed before the first call, so a listener component added during this delivery
    // does not hear this event.
    const std::vector<Listener> listeners = ListenersOf(self, selfBody);
    if (listeners.empty()) return;
    Collision collision;
    if (!e.trigger) {
        collision.collider = other;
        collision.rigidbody = otherBody;
        collision.thisCollider = self;
        collision.contacts = e.points;
        // Equal and opposite: if a received (0, 5, 0), b is told (0, -5, 0).
        collision.impulse = sideA ? e.impulse : -e.impulse;
        if (!sideA) {
            for (ContactPoint& p : collision.contacts) {
                p.normal = -p.normal;
                std::swap(p.thisCollider, p.otherCollider);
            }
        }
    }
    for (const Listener& l : listeners) {
        Collider* o = other.Get();
        if (!o) return;  // a listener destroyed the other side: nothing left to report
        // Checked again before each call, since an earlier listener in the list may have disabled
        // or destroyed this one.
        if (!l.component || !l.component->IsActiveAndEnabled()) continue;
        if (e.trigger) {
            switch (e.kind) {
                case EventKind::Enter: l.listener->OnTriggerEnter(*o); break;
                case EventKind::Stay: l.listener->OnTriggerStay(*o); break;
                case EventKind::Exit: l.listener->OnTriggerExit(*o); break;
            }
        } else {
            switch (e.kind) {
                case EventKind::Enter: l.listener->OnCollisionEnter(collision); break;
                case EventKind::Stay: l.listener->OnCollisionStay(collision); break;
                case EventKind::Exit: l.listener->OnCollisionExit(collision); break;
            }
        }
    }
}

}  // namespace

// Works in three stages: collect this step's touches from Bullet, compare them with the pairs kept
// from earlier steps to make events, then deliver. Listeners run only in the last stage, when the
// manifolds and the pair map are no longer being walked, so changes they make to the world cannot
// upset the loops.
void WorldImpl::GatherAndDispatch() {
    // Keyed by (lower id, higher id), so contacts of one pair meet in one entry whichever of the
    // two Bullet calls body 0.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Touch> touches;
    btDispatcher* d = world->getDispatcher();
    const int manifolds = d->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = d->getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        const Side s0 = SideOf(o0);
        const Side s1 = SideOf(o1);
        if (!s0.known || !s1.known) continue;
        const bool trigger = s0.trigger || s1.trigger;
        const bool awake = Awake(s0) || Awake(s1);
        // At a distance of 0.005 two solid shapes count as touching, while a trigger does not yet
        // report; at exactly 0 a trigger still does not.
        const float limit = trigger ? 0.0f : kContactOffset;
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            // A sleeping pair keeps its last contacts; they hold the pair without a Stay.
            if (awake && pt.getDistance() >= limit) continue;
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const std::uint64_t id0 = c0->state_->id;
            const std::uint64_t id1 = c1->state_->id;
            // With ids 7 for body 0 and 3 for body 1 this is false: the key is (3, 7), a is c1,
            // and the normal is flipped below so that it points towards a.
            const bool zeroIsA = id0 < id1;
            Touch& t = touches[zeroIsA ? std::make_pair(id0, id1) : std::make_pair(id1, id0)];
            t.a = zeroIsA ? c0 : c1;
            t.b = zeroIsA ? c1 : c0;
            t.trigger = trigger;
            t.awake = t.awake || awake;
            // Trigger events carry only the other collider, so points and impulse are not gathered
            // for them.
            if (trigger) continue;
            // Bullet's normal points from body 1 towards body 0.
            const glm::vec3 n0 = ToGlm(pt.m_normalWorldOnB);
            ContactPoint cp;
            cp.point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
            cp.normal = zeroIsA ? n0 : -n0;
            cp.separation = pt.getDistance();
            cp.thisCollider = t.a;
            cp.otherCollider = t.b;
            t.points.push_back(cp);
            // Adds up the impulses along the contact normals; friction is not part of the sum.
            t.impulse += cp.normal * pt.getAppliedImpulse();
        }
    }

    std::vector<Event> exits;
    std::vector<Event> current;
    // A touch makes at most one event: its points move into it.
    auto make = [&](EventKind kind, const PairRecord& r, Touch* t) {
        Event e{kind, r.trigger, r.order, r.a, r.b, {}, {}, {}, {}};
        // A collider that is already gone leaves its body handle empty, and Deliver then finds no
        // listeners through it.
        if (Collider* a = r.a.Get()) e.bodyA = a->AttachedRigidbody();
        if (Collider* b = r.b.Get()) e.bodyB = b->AttachedRigidbody();
        if (t) {
            e.points = std::move(t->points);
            e.impulse = t->impulse;
        }
        return e;
    };
    // Pairs that no longer touch leave the map here. An Exit is made only if both colliders still
    // exist; otherwise the record is dropped silently.
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (!touches.contains(it->first) && it->second.a && it->second.b) {
            exits.push_back(make(EventKind::Exit, it->second, nullptr));
            it = pairs.erase(it);
        } else if (!touches.contains(it->first)) {
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, t] : touches) {
        auto found = pairs.find(key);
        if (found == pairs.end()) {
            // A pair first met while both sides sleep gets no record, so its Enter is held back
            // until a step in which one of them is awake.
            if (!t.awake) continue;
            PairRecord r{Handle<Collider>(t.a), Handle<Collider>(t.b), t.trigger, nextPairOrder++, stepCount};
            found = pairs.emplace(key, r).first;
            current.push_back(make(EventKind::Enter, found->second, &t));
            continue;
        }
        // Refreshed for sleeping pairs too, which keeps the record alive although no Stay is sent.
        found->second.seenStep = stepCount;
        if (t.awake) current.push_back(make(EventKind::Stay, found->second, &t));
    }
    // The maps run in id order, so sorting is needed to restore the order in which pairs were
    // first seen. Each record takes its own number from the counter, so there are no ties and the
    // result is repeatable.
    auto byOrder = [](const Event& x, const Event& y) { return x.order < y.order; };
    std::sort(exits.begin(), exits.end(), byOrder);
    std::sort(current.begin(), current.end(), byOrder);
    for (const Event& e : exits) {
        Deliver(e, true);
        Deliver(e, false);
    }
    for (const Event& e : current) {
        Deliver(e, true);
        Deliver(e, false);
    }
}

}  // namespace engine::physics_internal
