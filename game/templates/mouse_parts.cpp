/*
 * Builds the mouse out of simple shapes and poses it with code instead of stored clips. MouseLook
 * makes the meshes and materials once, and the Build functions hang parts that share them under a
 * node. The poses are lambdas given to Animator states, and they look up the child they move by
 * name on each call, so "Body" and "Mark" must be spelled the same where the child is made and
 * where it is found. Body and surprise mark have separate animators, so one can play without
 * disturbing the other.
 */
#include "game/templates/mouse_parts.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_shapes.h"
#include "game/hazards/view_cone.h"
#include "game/templates/toy_parts.h"

namespace mouse_parts {

namespace {

// Used for the fan's mesh and for the ViewCone's reach, so the drawn cone and the component start
// from the same length.
constexpr float kConeReach = 9.0f;

// A flat fan on the floor, drawn from both sides.
std::shared_ptr<engine::Mesh> Fan(float halfAngle, float reach, int segments) {
    // Vertex 0 is the tip of the fan; the rim follows as vertices 1 to segments + 1.
    std::vector<glm::vec3> positions{{0, 0, 0}};
    std::vector<glm::vec3> normals{{0, 1, 0}};
    std::vector<glm::vec2> uvs{{0.5f, 0}};
    for (int i = 0; i <= segments; ++i) {
        // Sine goes to x and cosine to z, so angle 0 points along +Z. With a half angle of 45 and
        // 18 segments, i = 0 gives -45, i = 9 gives 0 and i = 18 gives 45 degrees. Segments must
        // not be zero, as it divides here.
        const float a = glm::radians(-halfAngle + 2.0f * halfAngle * static_cast<float>(i) / static_cast<float>(segments));
        positions.push_back({reach * std::sin(a), 0, reach * std::cos(a)});
        normals.push_back({0, 1, 0});
        uvs.push_back({static_cast<float>(i) / static_cast<float>(segments), 1});
    }
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 1; i <= static_cast<std::uint32_t>(segments); ++i) {
        // The same triangle goes in twice with opposite winding, so back-face culling cannot hide
        // the fan from below. 18 segments give 36 triangles.
        indices.insert(indices.end(), {0, i, i + 1, 0, i + 1, i});
    }
    auto mesh = std::make_shared<engine::Mesh>("Mouse View Cone");
    mesh->Set(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
    return mesh;
}

engine::GameObject* Find(engine::GameObject& o, const char* name) { return o.FindChild(name); }

}  // namespace

MouseLook::MouseLook() {
    trunk = engine::shapes::Capsule(0.45f, 1.5f, 16, 6);
    ear = engine::shapes::Cylinder(0.25f, 0.06f, 14);
    eye = engine::shapes::Sphere(0.07f, 8, 6);
    tail = engine::shapes::Capsule(0.06f, 1.2f, 8, 3);
    markBar = engine::shapes::Capsule(0.12f, 0.6f, 8, 3);
    markDot = engine::shapes::Sphere(0.13f, 10, 8);
    cone = Fan(45.0f, kConeReach, 18);
    grey = toy::Paint({0.62f, 0.62f, 0.68f, 1}, "Mouse Grey");
    pink = toy::Paint({0.98f, 0.70f, 0.75f, 1}, "Mouse Pink");
    red = toy::Paint({0.95f, 0.15f, 0.1f, 1}, "Mouse Eye");
    mark = toy::Paint({1.0f, 0.85f, 0.1f, 1}, "Surprise Mark");
    mark->SetLit(false);
    conePaint = toy::Paint({1.0f, 0.88f, 0.1f, 0.4f}, "Mouse Sight");
    // The paint's alpha of 0.4 needs blending for the floor to show through.
    conePaint->SetBlend(engine::BlendMode::Transparent);
    conePaint->SetLit(false);
}

engine::Animator& BuildBody(engine::GameObject& node, const MouseLook& look) {
    // The parts hang under "Body" rather than the node, so a pose can tilt or lift them without
    // touching the node's own transform. Its origin is at floor level, which makes the poses turn
    // about the feet.
    engine::GameObject& body = toy::Point(node, "Body", {0, 0, 0});
    toy::Part(body, "Trunk", look.trunk, look.grey, {0, 0.45f, 0}, {90, 0, 0});
    for (float x : {-0.3f, 0.3f}) {
        toy::Part(body, "Ear", look.ear, look.pink, {x, 0.95f, 0.55f}, {90, 0, 0});
        toy::Part(body, "Eye", look.eye, look.red, {x * 0.6f, 0.65f, 1.15f});
    }
    toy::Part(body, "Tail", look.tail, look.pink, {0, 0.2f, -1.2f}, {70, 0, 0});
    auto& anim = node.AddComponent<engine::Animator>();
    // Sets rotation, height and scale together, so a pose made with it keeps nothing of the
    // stretch that Idle applies.
    const auto sway = [](engine::GameObject& o, glm::vec3 euler, float lift) {
        if (engine::GameObject* b = Find(o, "Body")) {
            b->GetTransform().SetLocalEulerAngles(euler);
            b->GetTransform().SetLocalPosition({0, lift, 0});
            b->GetTransform().SetLocalScale({1, 1, 1});
        }
    };
    // 6.2832 is a full turn, so the sine ends where it began and the loop has no jump. The height
    // swings between 0.96 and 1.04.
    anim.AddState({"Idle", 1.2f, true, [](engine::GameObject& o, float t, float) {
                       if (engine::GameObject* b = Find(o, "Body")) {
                           b->GetTransform().SetLocalEulerAngles({0, 0, 0});
                           b->GetTransform().SetLocalScale({1, 1.0f + 0.04f * std::sin(6.2832f * t), 1});
                       }
                   }});
    anim.AddState({"Locomotion", 1.2f, true, [sway](engine::GameObject& o, float t, float) { sway(o, {0, 6.0f * std::sin(6.2832f * t), 0}, 0); }});
    // The absolute sine gives two hops per roll cycle: at t = 0.25 the body leans 8 degrees and is
    // 0.05 up, at 0.5 it is level and down, at 0.75 it leans the other way and is up again.
    anim.AddState({"Walk", 0.4f, true, [sway](engine::GameObject& o, float t, float) { sway(o, {0, 0, 8.0f * std::sin(6.2832f * t)}, 0.05f * std::abs(std::sin(6.2832f * t))); }});
    anim.AddState({"Attack", 0.25f, true, [sway](engine::GameObject& o, float t, float) { sway(o, {18.0f * std::sin(6.2832f * t), 0, 0}, 0); }});
    anim.AddState({"Idle Reaction", 0.25f, true, [sway](engine::GameObject& o, float t, float) { sway(o, {12.0f * std::sin(6.2832f * t), 0, 0}, 0); }});
    // On its back, feet up.
    anim.AddState({"Dead", 0.3f, false, [sway](engine::GameObject& o, float t, float) { sway(o, {0, 0, 180.0f * t}, 0.9f * t); }});
    anim.Play("Idle");
    return anim;
}

engine::Animator& BuildSurpriseMark(engine::GameObject& node, const MouseLook& look) {
    engine::GameObject& mark = toy::Point(node, "Surprise", {0, 2.1f, 0.3f});
    engine::GameObject& shape = toy::Point(mark, "Mark", {0, 0, 0});
    toy::Part(shape, "Bar", look.markBar, look.mark, {0, 0.45f, 0});
    toy::Part(shape, "Dot", look.markDot, look.mark, {0, -0.2f, 0});
    // Zero scale keeps the mark hidden until its state is played; nothing is played here.
    shape.GetTransform().SetLocalScale({0, 0, 0});
    auto& anim = mark.AddComponent<engine::Animator>();
    anim.AddState({"suprise", 1.2f, false, [](engine::GameObject& o, float t, float) {
                       engine::GameObject* s = Find(o, "Mark");
                       if (!s) return;
                       // Pops up past full size, settles, and is gone at the end.
                       const float pop = t < 0.15f ? 1.3f * t / 0.15f : (t < 0.3f ? 1.3f - 0.3f * (t - 0.15f) / 0.15f : 1.0f);
                       // The size is 1.3 at t = 0.15, 1.15 at 0.225 and 1 from 0.3 on. The cut to
                       // 0 at 0.95 leaves the mark hidden once this non-looping state has ended.
                       const float size = t >= 0.95f ? 0.0f : pop;
                       s->GetTransform().SetLocalScale({size, size, size});
                   }});
    return anim;
}

engine::GameObject& BuildViewCone(engine::GameObject& node, const MouseLook& look) {
    // Raised 0.03 so that the fan does not flicker against the floor.
    engine::GameObject& cone = toy::Part(node, "ViewCone", look.cone, look.conePaint, {0, 0.03f, 0.3f});
    auto& sight = cone.AddComponent<ViewCone>();
    sight.reach = kConeReach;
    // Counted from the cone's object, which already sits 0.03 up: 0.03 + 0.47 = 0.5.
    sight.eyeHeight = 0.47f;  // the mouse's eye, 0.5 above its feet
    return cone;
}

}  // namespace mouse_parts
