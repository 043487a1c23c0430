#pragma once
// The mouse's body as every mouse template builds it (the watching mouse, the walking one, the
// one beside the mouse outlet): a grey trunk with ears, eyes and a tail, its animator ("Idle",
// "Walk", "Locomotion", "Attack", "Idle Reaction", "Dead"), the surprise mark over its head and
// the view cone on the floor before it.
#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace mouse_parts {

struct MouseLook {
    MouseLook();
    std::shared_ptr<engine::Mesh> trunk, ear, eye, tail, markBar, markDot, cone;
    std::shared_ptr<engine::Material> grey, pink, red, mark, conePaint;
};

// The body under `node` (the node faces +Z); its animator is on `node`.
engine::Animator& BuildBody(engine::GameObject& node, const MouseLook& look);
// The surprise mark over the head, with its animator ("suprise": a pop, then it fades).
engine::Animator& BuildSurpriseMark(engine::GameObject& node, const MouseLook& look);
// The drawn view cone, 45 degrees either side of +Z, `reach` long, cut short by walls.
engine::GameObject& BuildViewCone(engine::GameObject& node, const MouseLook& look);

}  // namespace mouse_parts
