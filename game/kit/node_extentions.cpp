/*
 * Changes one coordinate of a node's position, rotation or scale through three shared helpers. The
 * public functions only choose a getter and setter pair and an axis index: SetAxis overwrites that
 * coordinate, AddAxis offsets it, and both write the whole vector back. TranslateAxis reads
 * nothing first and gives the transform a one-axis delta with the space to apply it in. No state
 * is kept between calls, so each call works from the node's current values.
 */
#include "game/kit/node_extentions.h"

namespace QuillonUtilities {
namespace {

using engine::Transform;
using Getter = glm::vec3 (Transform::*)() const;
using Setter = void (Transform::*)(glm::vec3);

// `axis` indexes the vector: 0 is x, 1 is y, 2 is z, and nothing checks it. The change is made on
// a copy, so the node sees it only through `set`: (1, 2, 3) with axis 1 and value 5 is written
// back as (1, 5, 3).
void SetAxis(Transform& node, Getter get, Setter set, int axis, float value) {
    glm::vec3 v = (node.*get)();
    v[axis] = value;
    (node.*set)(v);
}

// Offsets the value just read, so repeated calls add up: z = 3 with value -4 becomes -1.
void AddAxis(Transform& node, Getter get, Setter set, int axis, float value) {
    glm::vec3 v = (node.*get)();
    v[axis] += value;
    (node.*set)(v);
}

// The other two components stay 0, so axis 1 with value 2 passes (0, 2, 0); `space` decides which
// frame's y axis that is.
void TranslateAxis(Transform& node, int axis, float value, engine::Space space) {
    glm::vec3 delta(0.0f);
    delta[axis] = value;
    node.Translate(delta, space);
}

// Each getter must be used with the setter of the same space. Pairing a world getter with a local
// setter would write the two untouched coordinates in the wrong frame.
constexpr Getter kPosition = &Transform::Position;
constexpr Setter kSetPosition = &Transform::SetPosition;
constexpr Getter kLocalPosition = &Transform::LocalPosition;
constexpr Setter kSetLocalPosition = &Transform::SetLocalPosition;
// Angles are in degrees and the sum is not wrapped here: adding 20 to a reading of 350 passes 370
// to the setter.
constexpr Getter kEuler = &Transform::EulerAngles;
constexpr Setter kSetEuler = &Transform::SetEulerAngles;
constexpr Getter kLocalEuler = &Transform::LocalEulerAngles;
constexpr Setter kSetLocalEuler = &Transform::SetLocalEulerAngles;
constexpr Getter kLocalScale = &Transform::LocalScale;
constexpr Setter kSetLocalScale = &Transform::SetLocalScale;

}  // namespace

void NodeExtentions::SetPositionX(Transform& n, float v) { SetAxis(n, kPosition, kSetPosition, 0, v); }
void NodeExtentions::SetPositionY(Transform& n, float v) { SetAxis(n, kPosition, kSetPosition, 1, v); }
void NodeExtentions::SetPositionZ(Transform& n, float v) { SetAxis(n, kPosition, kSetPosition, 2, v); }
void NodeExtentions::AddPositoinX(Transform& n, float v) { AddAxis(n, kPosition, kSetPosition, 0, v); }
void NodeExtentions::AddPositoinY(Transform& n, float v) { AddAxis(n, kPosition, kSetPosition, 1, v); }
void NodeExtentions::AddPositoinZ(Transform& n, float v) { AddAxis(n, kPosition, kSetPosition, 2, v); }

void NodeExtentions::SetLocalPositionX(Transform& n, float v) { SetAxis(n, kLocalPosition, kSetLocalPosition, 0, v); }
void NodeExtentions::SetLocalPositionY(Transform& n, float v) { SetAxis(n, kLocalPosition, kSetLocalPosition, 1, v); }
void NodeExtentions::SetLocalPositionZ(Transform& n, float v) { SetAxis(n, kLocalPosition, kSetLocalPosition, 2, v); }
void NodeExtentions::AddLocalPositoinX(Transform& n, float v) { AddAxis(n, kLocalPosition, kSetLocalPosition, 0, v); }
void NodeExtentions::AddLocalPositoinY(Transform& n, float v) { AddAxis(n, kLocalPosition, kSetLocalPosition, 1, v); }
void NodeExtentions::AddLocalPositoinZ(Transform& n, float v) { AddAxis(n, kLocalPosition, kSetLocalPosition, 2, v); }

void NodeExtentions::SetRotationX(Transform& n, float v) { SetAxis(n, kEuler, kSetEuler, 0, v); }
void NodeExtentions::SetRotationY(Transform& n, float v) { SetAxis(n, kEuler, kSetEuler, 1, v); }
void NodeExtentions::SetRotationZ(Transform& n, float v) { SetAxis(n, kEuler, kSetEuler, 2, v); }
// Adds to one Euler angle as read back, which is not in general the same as turning the node about
// its own axis.
void NodeExtentions::AddRotationX(Transform& n, float v) { AddAxis(n, kEuler, kSetEuler, 0, v); }
void NodeExtentions::AddRotationY(Transform& n, float v) { AddAxis(n, kEuler, kSetEuler, 1, v); }
void NodeExtentions::AddRotationZ(Transform& n, float v) { AddAxis(n, kEuler, kSetEuler, 2, v); }

void NodeExtentions::SetLocalRotationX(Transform& n, float v) { SetAxis(n, kLocalEuler, kSetLocalEuler, 0, v); }
void NodeExtentions::SetLocalRotationY(Transform& n, float v) { SetAxis(n, kLocalEuler, kSetLocalEuler, 1, v); }
void NodeExtentions::SetLocalRotationZ(Transform& n, float v) { SetAxis(n, kLocalEuler, kSetLocalEuler, 2, v); }
void NodeExtentions::AddLocalRotationX(Transform& n, float v) { AddAxis(n, kLocalEuler, kSetLocalEuler, 0, v); }
void NodeExtentions::AddLocalRotationY(Transform& n, float v) { AddAxis(n, kLocalEuler, kSetLocalEuler, 1, v); }
void NodeExtentions::AddLocalRotationZ(Transform& n, float v) { AddAxis(n, kLocalEuler, kSetLocalEuler, 2, v); }

void NodeExtentions::SetLocalScaleX(Transform& n, float v) { SetAxis(n, kLocalScale, kSetLocalScale, 0, v); }
void NodeExtentions::SetLocalScaleY(Transform& n, float v) { SetAxis(n, kLocalScale, kSetLocalScale, 1, v); }
void NodeExtentions::SetLocalScaleZ(Transform& n, float v) { SetAxis(n, kLocalScale, kSetLocalScale, 2, v); }
// The value is added to the scale factor, not multiplied: a scale of 2 with value 0.5 becomes 2.5.
void NodeExtentions::AddLocalScaleX(Transform& n, float v) { AddAxis(n, kLocalScale, kSetLocalScale, 0, v); }
void NodeExtentions::AddLocalScaleY(Transform& n, float v) { AddAxis(n, kLocalScale, kSetLocalScale, 1, v); }
void NodeExtentions::AddLocalScaleZ(Transform& n, float v) { AddAxis(n, kLocalScale, kSetLocalScale, 2, v); }

void NodeExtentions::TranslateX(Transform& n, float v, engine::Space s) { TranslateAxis(n, 0, v, s); }
void NodeExtentions::TranslateY(Transform& n, float v, engine::Space s) { TranslateAxis(n, 1, v, s); }
void NodeExtentions::TranslateZ(Transform& n, float v, engine::Space s) { TranslateAxis(n, 2, v, s); }

}  // namespace QuillonUtilities
