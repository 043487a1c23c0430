#pragma once
// On a socket's trigger volume (the child tagged "PlugSocket"): tells the socket of every plug
// body that touches the volume during a physics step.
#include "engine/core/component.h"
#include "engine/physics/collision.h"

class SocketTrigger : public engine::Component, public engine::CollisionListener {
public:
    void OnTriggerEnter(engine::Collider& other) override { Report(other); }
    void OnTriggerStay(engine::Collider& other) override { Report(other); }

private:
    void Report(engine::Collider& other);
};
