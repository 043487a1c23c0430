#pragma once
// Each physics step (before the world steps) moves this object towards its target's position and
// turns it towards no rotation, each by the share step duration x 55 (at most all the way).
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class SyncTransform : public engine::Component {
public:
    engine::GameObject* Target() const { return target_.Get(); }
    void SetTarget(engine::GameObject* target) { target_ = target; }

protected:
    void FixedUpdate() override;

private:
    engine::Handle<engine::GameObject> target_;
};
