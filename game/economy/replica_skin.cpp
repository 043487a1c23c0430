/*
 * Turns a skin's model into an interface object: the whole subtree is walked and moved to the
 * root's layer, and a body on the root, if any, stops reacting to physics.
 */
#include "game/economy/replica_skin.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"

namespace {

void MoveToLayer(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) MoveToLayer(object.Child(i), layer);
}

}  // namespace

void ReplicaSkin::BecomeUIObj() {
    engine::GameObject& model = GetGameObject();
    model.SetLayer("UI");
    MoveToLayer(model, model.Layer());
    if (auto* body = model.GetComponent<engine::RigidBody>()) {
        body->SetUseGravity(false);
        body->SetKinematic(true);
    }
}
