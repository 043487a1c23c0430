#pragma once
// Small parts of the stage's objects: the plug pin's socket contacts, decoration balls of random
// size and colour, and sprites that turn to face the camera.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/collision.h"
#include "engine/render/material.h"
#include "game/kit/game_event.h"

class Pin : public engine::Component, public engine::CollisionListener {
public:
    QuillonUtilities::GameEvent<engine::GameObject*> OnHitSocket, OnExitSocket;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
};

// A decoration ball: at creation its renderer takes one of the palette's materials, uniformly at
// random, and a uniform scale in [minSize, maxSize].
class RandomSizeAndColor : public engine::Component {
public:
    float maxSize = 2.0f, minSize = 1.4f;
    std::vector<std::shared_ptr<engine::Material>> palette;

protected:
    void Start() override;
};

namespace QuillonUtilities {

// Turns about the vertical axis to face the main camera, every `updateIntervalTime` seconds.
class BillboardSprite : public engine::Component {
public:
    float updateIntervalTime = 0.05f;

    void LookTarget();

protected:
    void Update() override;

private:
    engine::Handle<engine::GameObject> cameraTransform_;
    float t_ = 0.0f;
};

}  // namespace QuillonUtilities
