#pragma once
// The pose of a scene object relative to its parent. World values are derived through the parent
// chain and kept until this transform or one above it changes (each transform counts its changes;
// a child compares its parent's count on every read), so they are never stale after a parent moves
// and are bit for bit what a fresh derivation gives.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return owner_; }
    Transform* Parent() const;

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        Touch();
    }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 s) {
        localScale_ = s;
        Touch();
    }

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // The world scale, ignoring any skew from rotated non-uniform parents.
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;

    glm::vec3 Forward() const;  // +Z of the world rotation
    glm::vec3 Up() const;       // +Y
    glm::vec3 Right() const;    // +X
    void SetForward(glm::vec3 direction);

    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;
    glm::vec3 InverseTransformDirection(glm::vec3 world) const;

    void Translate(glm::vec3 delta, Space space = Space::Self);
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});

private:
    friend class GameObject;  // re-parenting drops the cache

    struct World {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;  // what it was derived from, and that one's change count
        std::uint64_t parentChanges = 0;
        std::uint64_t scenePoseChanges = 0;  // the scene's count when the whole chain was last checked
        bool valid = false;
    };
    const World& Derived() const;
    void Touch();

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    mutable World world_;
    mutable std::uint64_t changes_ = 0;  // local changes and re-derivations
};

}  // namespace engine
