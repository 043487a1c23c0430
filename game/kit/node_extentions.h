/*
 * Static helpers that edit a single axis of a transform, so callers need not copy and rebuild the
 * vector themselves. Set functions replace the coordinate and Add functions offset it, for world
 * and local position and rotation and for local scale. The Translate functions differ in that they
 * pass a movement to the transform, in a space the caller may choose. Changing two axes takes two
 * calls, each a full read and write.
 */
#pragma once
// One-coordinate setters for scene nodes: each reads the current value, changes one component and
// writes the whole value back. The rotation ones work on Euler degrees as the transform reads them
// back (normalised to [0, 360)).
#include "engine/core/transform.h"

namespace QuillonUtilities {

class NodeExtentions {
public:
    static void SetPositionX(engine::Transform& node, float value);
    static void SetPositionY(engine::Transform& node, float value);
    static void SetPositionZ(engine::Transform& node, float value);
    static void AddPositoinX(engine::Transform& node, float value);
    static void AddPositoinY(engine::Transform& node, float value);
    static void AddPositoinZ(engine::Transform& node, float value);

    // Local values are relative to the parent node, so the same number can give a different world
    // position under another parent.
    static void SetLocalPositionX(engine::Transform& node, float value);
    static void SetLocalPositionY(engine::Transform& node, float value);
    static void SetLocalPositionZ(engine::Transform& node, float value);
    static void AddLocalPositoinX(engine::Transform& node, float value);
    static void AddLocalPositoinY(engine::Transform& node, float value);
    static void AddLocalPositoinZ(engine::Transform& node, float value);

    static void SetRotationX(engine::Transform& node, float value);
    static void SetRotationY(engine::Transform& node, float value);
    static void SetRotationZ(engine::Transform& node, float value);
    // `value` is in degrees and may be negative; it offsets one Euler angle and leaves the other
    // two as they were read.
    static void AddRotationX(engine::Transform& node, float value);
    static void AddRotationY(engine::Transform& node, float value);
    static void AddRotationZ(engine::Transform& node, float value);

    static void SetLocalRotationX(engine::Transform& node, float value);
    static void SetLocalRotationY(engine::Transform& node, float value);
    static void SetLocalRotationZ(engine::Transform& node, float value);
    static void AddLocalRotationX(engine::Transform& node, float value);
    static void AddLocalRotationY(engine::Transform& node, float value);
    static void AddLocalRotationZ(engine::Transform& node, float value);

    static void SetLocalScaleX(engine::Transform& node, float value);
    static void SetLocalScaleY(engine::Transform& node, float value);
    static void SetLocalScaleZ(engine::Transform& node, float value);
    // `value` is a difference, not a factor: 0 leaves the scale as it is, and -1 takes a scale of
    // 1 to 0.
    static void AddLocalScaleX(engine::Transform& node, float value);
    static void AddLocalScaleY(engine::Transform& node, float value);
    static void AddLocalScaleZ(engine::Transform& node, float value);

    // Moves along one axis of the node's own frame, or of the frame `space` names.
    static void TranslateX(engine::Transform& node, float value, engine::Space space = engine::Space::Self);
    static void TranslateY(engine::Transform& node, float value, engine::Space space = engine::Space::Self);
    static void TranslateZ(engine::Transform& node, float value, engine::Space space = engine::Space::Self);
};

}  // namespace QuillonUtilities
