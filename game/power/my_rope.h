#pragma once
// The cable between a device and its plug (or hook-up point): configures the rope on this object
// once from the stage data and answers the game's questions about it (its reach, its middle).
//
// The device sets the length, the material and both attach points before Init. Init lays the rope
// as a straight segment of MaxDistance along this object's local X, with radius 0.22 and energy
// loss 0.05, ties its first particle to `first` (and its body) through the RopeConnection on this
// object, and its last particle to `end` (and its body) through the RopeConnection on `end`. An
// object that lacks the rope, its tube or a connection gets one at Init.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/rope/rope.h"

class MyRope : public engine::Component {
public:
    static constexpr float kRadius = 0.22f;
    static constexpr float kEnergyLoss = 0.05f;
    // A cable is a soft cord: slack falls in loose curves, not tight folds.
    static constexpr float kMaxBend = 30.0f;

    float Length() const { return length_; }
    void SetLength(float length) { length_ = length; }
    engine::Rope* GetRope() const { return rope_.Get(); }
    void SetRope(engine::Rope* rope) { rope_ = rope; }
    engine::GameObject* First() const { return first_.Get(); }
    void SetFirst(engine::GameObject* first) { first_ = first; }
    engine::GameObject* End() const { return end_.Get(); }
    void SetEnd(engine::GameObject* end) { end_ = end; }
    bool IsInitialized() const { return isInitialized_; }

    // The rest length of the rope and the basis of the drag limit.
    float MaxDistance() const { return 0.8f * length_; }

    // Once per cable; later calls do nothing.
    void Init();
    // Gives the rope the material at once (and keeps it for Init).
    void SetMaterial(std::shared_ptr<engine::Material> material);
    const std::shared_ptr<engine::Material>& GetMaterial() const { return material_; }
    // The middle particle (particle count / 2); this object's position while the rope has at most
    // one particle.
    glm::vec3 GetCenterPos() const;

protected:
    void Awake() override;

private:
    float length_ = 10.0f;
    engine::Handle<engine::Rope> rope_;
    std::shared_ptr<engine::Material> material_;
    engine::Handle<engine::GameObject> first_;
    engine::Handle<engine::GameObject> end_;
    bool isInitialized_ = false;
};
