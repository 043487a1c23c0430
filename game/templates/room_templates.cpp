// The room around the devices: the floor under each stage, walls, and the default background
// skin that colours the floor.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "game/power/game_layers.h"
#include "game/economy/background_replica_skin.h"
#include "game/stage_model/stage_object.h"
#include "game/stage_model/tag_name.h"
#include "game/templates/template_list.h"

namespace {

constexpr glm::vec3 kFloorSize{26.0f, 0.8f, 36.0f};
constexpr glm::vec3 kDefaultWallSize{12.0f, 1.6f, 0.7f};

// Adds nothing to StageObject; it is the concrete type that BuildWall puts on the root.
class Wall final : public StageObject {};

// The corner radius may not pass half of the smallest side, or opposite corners would overlap. The
// default wall keeps 0.25, since half of 0.7 is 0.35, while its 0.12 high top strip comes down to
// 0.06.
std::shared_ptr<engine::Mesh> WallMesh(glm::vec3 size) { return engine::shapes::RoundedBox(size, std::min(0.25f, 0.5f * std::min({size.x, size.y, size.z})), 3); }

// The wall stands on the floor at its root; `size` is its full width, height and thickness.
void ShapeWall(engine::GameObject& root, glm::vec3 size) {
    // Collider, body and top strip are changed together, so that what blocks and what is seen stay
    // the same size. The child names must match those given in BuildWall; a child that is not
    // found is passed over.
    if (auto* box = root.GetComponent<engine::BoxCollider>()) {
        box->SetSize(size);
        box->SetCenter({0, size.y * 0.5f, 0});
    }
    if (engine::GameObject* body = root.FindChild("Body")) {
        body->GetTransform().SetLocalPosition({0, size.y * 0.5f, 0});
        // A new mesh is set for this one wall, because the default mesh is shared by the walls of
        // the template and must not be altered.
        if (auto* r = body->GetComponent<engine::MeshRenderer>()) r->SetMesh(WallMesh(size));
    }
    if (engine::GameObject* top = root.FindChild("Top")) {
        // The strip is centred on the wall's upper edge, so half of its 0.12 height stands above
        // it: at the default height of 1.6 it reaches from 1.54 to 1.66. The extra 0.1 in width
        // and thickness lets it overhang by 0.05 on each side.
        top->GetTransform().SetLocalPosition({0, size.y, 0});
        if (auto* r = top->GetComponent<engine::MeshRenderer>()) r->SetMesh(WallMesh({size.x + 0.1f, 0.12f, size.z + 0.1f}));
    }
}

void BuildWall(engine::GameObject& root, const toy::ToyKit& toys, const std::shared_ptr<engine::Mesh>& body, const std::shared_ptr<engine::Mesh>& top) {
    root.AddComponent<Wall>();
    root.SetTag(std::string(TagName::Wall));
    root.SetLayer(game_layers::kWall);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize(kDefaultWallSize);
    box.SetCenter({0, kDefaultWallSize.y * 0.5f, 0});
    toy::Part(root, "Body", body, toys.cream, {0, kDefaultWallSize.y * 0.5f, 0});
    toy::Part(root, "Top", top, toys.wallTop, {0, kDefaultWallSize.y, 0});
}

void BuildFloor(engine::GameObject& root, const std::shared_ptr<engine::Mesh>& slab, const std::shared_ptr<engine::Material>& paint) {
    root.SetTag(std::string(TagName::Floor));
    root.SetLayer(game_layers::kFloor);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.SetSize(kFloorSize);
    box.SetCenter({0, -kFloorSize.y * 0.5f, 0});
    // The floor's top face is the root's height: stage roots stand level with it.
    toy::Part(root, "Slab", slab, paint, {0, -kFloorSize.y * 0.5f, 0});
}

struct FloorPaints {
    // The first entry has a second use: RegisterRoomTemplates paints the plain floor with it, so a
    // change of order changes that floor's colour.
    std::vector<BackgroundReplicaSkin::BackgroundInfo> entries{
        {static_cast<int>(FloorColor::Blue), toy::Paint({0.58f, 0.75f, 0.95f, 1}, "Floor Blue")},
        {static_cast<int>(FloorColor::Pink), toy::Paint({0.97f, 0.72f, 0.80f, 1}, "Floor Pink")},
        {static_cast<int>(FloorColor::Orange), toy::Paint({0.99f, 0.78f, 0.52f, 1}, "Floor Orange")},
        {static_cast<int>(FloorColor::Purple), toy::Paint({0.76f, 0.67f, 0.94f, 1}, "Floor Purple")},
        {static_cast<int>(FloorColor::Green), toy::Paint({0.64f, 0.87f, 0.64f, 1}, "Floor Green")},
        {static_cast<int>(FloorColor::DarkPurple), toy::Paint({0.46f, 0.38f, 0.62f, 1}, "Floor Dark Purple")},
    };
};

}  // namespace

void RegisterRoomTemplates(StageTemplateCatalog& catalog, const TemplateKit& kit) {
    auto toys = kit.toys;
    auto wallBody = WallMesh(kDefaultWallSize);
    auto wallTop = WallMesh({kDefaultWallSize.x + 0.1f, 0.12f, kDefaultWallSize.z + 0.1f});
    StageTemplate wall;
    wall.name = "Wall";
    wall.kind = StageTemplateKind::Other;
    wall.params = {{"size", ParamType::Vector, stage_ranges::kSize}};
    wall.factory = [toys, wallBody, wallTop](engine::GameObject& root) { BuildWall(root, *toys, wallBody, wallTop); };
    // A placement without a size falls back to the default, which gives the same shape as
    // BuildWall.
    wall.applyParams = [](engine::GameObject& root, const PlacementParams& params) { ShapeWall(root, params.Vector("size", kDefaultWallSize)); };
    catalog.Register(std::move(wall));

    // Both factories below hold this one set, so the floor and the default background use the same
    // material objects.
    auto paints = std::make_shared<const FloorPaints>();
    auto slab = engine::shapes::RoundedBox(kFloorSize, 0.4f, 4);
    catalog.Register("Floor", StageTemplateKind::Floor, [paints, slab](engine::GameObject& root) { BuildFloor(root, slab, paints->entries.front().mat); });
    catalog.Register("DefaultBackground", StageTemplateKind::Skin,
                     [paints](engine::GameObject& root) { root.AddComponent<BackgroundReplicaSkin>().backgroundInfoList = paints->entries; });
}
