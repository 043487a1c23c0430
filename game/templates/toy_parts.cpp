/*
 * Creates the small child objects that templates are assembled from, and the paints and shadow
 * quad they share. Part and Point both create a child in the parent's own scene and place it in
 * the parent's frame, so a part follows whatever moves its parent. Cable and Shadow are built on
 * top of these two.
 */
#include "game/templates/toy_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/soft_spot.h"
#include "game/power/my_rope.h"

namespace toy {

std::shared_ptr<engine::Material> Paint(glm::vec4 color, std::string name) { return engine::Material::Create(color, std::move(name)); }

engine::GameObject& Part(engine::GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                         glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
    engine::GameObject& o = parent.GetScene().CreateObject(std::move(name), &parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalEulerAngles(euler);
    o.GetTransform().SetLocalScale(scale);
    o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

engine::GameObject& Point(engine::GameObject& parent, std::string name, glm::vec3 position) {
    engine::GameObject& o = parent.GetScene().CreateObject(std::move(name), &parent);
    o.GetTransform().SetLocalPosition(position);
    return o;
}

// Only the first end of the rope is attached here, to a separate anchor object; the far end is
// left for the caller, who gets the rope back.
MyRope& Cable(engine::GameObject& root, glm::vec3 from) {
    engine::GameObject& point = Point(root, "CablePoint", from);
    MyRope& rope = Point(root, "Cable", from).AddComponent<MyRope>();
    rope.SetFirst(&point);
    return rope;
}

ToyKit::ToyKit() {
    white = Paint({0.97f, 0.97f, 0.95f, 1}, "Toy White");
    cream = Paint({0.99f, 0.93f, 0.80f, 1}, "Toy Cream");
    dark = Paint({0.20f, 0.22f, 0.28f, 1}, "Toy Dark");
    screen = Paint({0.12f, 0.16f, 0.24f, 1}, "Toy Screen");
    steel = Paint({0.74f, 0.77f, 0.82f, 1}, "Toy Steel");
    chrome = Paint({0.86f, 0.88f, 0.92f, 1}, "Toy Chrome");
    red = Paint({0.93f, 0.33f, 0.30f, 1}, "Toy Red");
    orange = Paint({1.00f, 0.58f, 0.22f, 1}, "Toy Orange");
    glass = Paint({0.78f, 0.92f, 1.00f, 0.45f}, "Toy Glass");
    // Glass is the one Paint colour here with an alpha below 1 (0.45), so it needs blending to be
    // seen through.
    glass->SetBlend(engine::BlendMode::Transparent);
    slot = Paint({0.16f, 0.16f, 0.20f, 1}, "Toy Slot");
    wallTop = Paint({1.00f, 0.97f, 0.90f, 1}, "Toy Wall Top");
    shadow = engine::SoftSpotMaterial("Toy Shadow", {40, 45, 80}, 120.0f);
    // One unit by one unit, so the scale given in Shadow is directly the shadow's size.
    quad = engine::shapes::Plane({1.0f, 1.0f});

}

// For a car of 1.5 by 2.5 the quad becomes 2.025 by 3.375, moved by 0.15 in x and -0.2 in z. The
// lift of 0.02 keeps it from flickering against a floor at the same height.
void ToyKit::Shadow(engine::GameObject& parent, float width, float depth, glm::vec3 centre) const {
    // Just above the floor, a little larger than the footprint, shifted away from the light.
    engine::GameObject& o = Part(parent, "Shadow", quad, shadow, {centre.x + 0.1f * width, centre.y + 0.02f, centre.z - 0.08f * depth}, {0, 0, 0},
                                 {width * 1.35f, 1.0f, depth * 1.35f});
    (void)o;
}

}  // namespace toy
