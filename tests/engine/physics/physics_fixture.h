/*
 * Builds a fresh scene with its physics world for a test, and places colliders in it by one chain:
 * Box and Sphere go through Object, and Floor and Ball go through those. The references handed
 * back point into the scene, so they must not outlive the test.
 */
#pragma once
// A scene with a physics world and helpers to put colliders and bodies in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigid_body.h"

namespace physics_test {

class PhysicsScene : public ::testing::Test {
protected:
    // The scene takes ownership of the world and the member only refers to it, so scene must stay
    // declared before world to be built first.
    PhysicsScene() : world(scene.AddSystem(std::make_unique<engine::PhysicsWorld>(scene))) {
        engine::Log::SetEchoToStderr(false);
    }

    engine::GameObject& Object(std::string name, glm::vec3 position, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = scene.CreateObject(std::move(name), parent);
        // The position is set after the parent is attached and is in world space, so a child is
        // placed independently of where its parent stands.
        o.GetTransform().SetPosition(position);
        return o;
    }
    engine::BoxCollider& Box(std::string name, glm::vec3 position, glm::vec3 size, engine::GameObject* parent = nullptr) {
        auto& box = Object(std::move(name), position, parent).AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }
    engine::SphereCollider& Sphere(std::string name, glm::vec3 position, float radius, engine::GameObject* parent = nullptr) {
        auto& s = Object(std::move(name), position, parent).AddComponent<engine::SphereCollider>();
        s.SetRadius(radius);
        return s;
    }
    // A 40 x 1 x 40 floor whose top is at y = 0.
    engine::BoxCollider& Floor() { return Box("floor", {0, -0.5f, 0}, {40, 1, 40}); }
    // A dynamic ball of radius 0.5.
    engine::RigidBody& Ball(std::string name, glm::vec3 position) {
        auto& s = Sphere(std::move(name), position, 0.5f);
        return s.GetGameObject().AddComponent<engine::RigidBody>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }

    engine::Scene scene;
    engine::PhysicsWorld& world;
};

}  // namespace physics_test
