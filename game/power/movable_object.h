#pragma once
// Moves its object back and forth between (-5, 0, Z) and (5, 0, Z), Z being its world Z at
// creation: one pass takes `duration` seconds (a loop of there and back twice that), eased.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/kit/easing.h"

enum class MoveSpace { World, Self };

class MovableObject : public engine::Component {
public:
    MoveSpace space = MoveSpace::Self;
    float duration = 1.0f;
    bool isLoop = true;
    bool yoyo = true;
    QuillonUtilities::EaseType ease = QuillonUtilities::EaseType::Linear;

    glm::vec3 StartPosition() const { return startPosition_; }
    glm::vec3 EndPosition() const { return endPosition_; }
    // Where the object is `t` (0..1) of the way through one move.
    glm::vec3 PositionAt(float t) const;

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Routine MoveForever(MovableObject& self);

    glm::vec3 startPosition_{0.0f};
    glm::vec3 endPosition_{0.0f};
};
