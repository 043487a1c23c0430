// Writes the skins' thumbnail pictures (content/skins/thumbnails/*.png): each skin's model drawn
// offscreen in a small lit studio, the centre square of a 9:16 frame scaled down. A plug skin shows
// its display model, a background the floor in four of its colours, a phone skin its body in blue.
//
//   cmake --build build --target thumbnails
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/loop/offscreen_gl.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/image_file.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_system.h"
#include "game/economy/background_replica_skin.h"
#include "game/economy/skin_table.h"
#include "game/feedback/renderer_color_changer.h"
#include "game/templates/template_list.h"

namespace {

// The frame width must be a whole multiple of kThumbnail, and the frame at least as tall as it is
// wide, for CentreSquare to cover the full square.
constexpr int kFrameWidth = 540;
constexpr int kFrameHeight = 960;
constexpr int kThumbnail = 180;

// The square in the middle of the frame, shrunk by averaging each 3 x 3 block.
engine::PixelImage CentreSquare(const engine::PixelImage& frame) {
    engine::PixelImage out{kThumbnail, kThumbnail, std::vector<std::uint8_t>(static_cast<std::size_t>(kThumbnail * kThumbnail * 4))};
    const int scale = frame.width / kThumbnail;
    // For a 540 x 960 frame, scale is 3 and top is 210, so rows 210 to 749 are used and the full
    // width is kept.
    const int top = (frame.height - frame.width) / 2;
    for (int y = 0; y < kThumbnail; ++y) {
        for (int x = 0; x < kThumbnail; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        sum += frame.rgba[static_cast<std::size_t>(((top + y * scale + dy) * frame.width + x * scale + dx) * 4 + c)];
                    }
                }
                // The sum of nine bytes is at most 2295, and the division drops the remainder, so
                // the result fits a byte.
                out.rgba[static_cast<std::size_t>((y * kThumbnail + x) * 4 + c)] = static_cast<std::uint8_t>(sum / (scale * scale));
            }
        }
    }
    return out;
}

// The camera hangs from a rig at the point it looks at, set back along the rig's own z axis.
// Tilting the rig therefore swings the camera around that point without changing its distance.
void SetUpStudio(engine::Scene& scene, float distance, float tilt, float height) {
    engine::GameObject& rig = scene.CreateObject("CameraRig");
    rig.GetTransform().SetPosition({0.0f, height, 0.0f});
    rig.GetTransform().SetEulerAngles({tilt, 0.0f, 0.0f});
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera", &rig);
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -distance});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(30.0f);
    camera.SetClipPlanes(0.3f, 100.0f);
    camera.SetBackgroundColor({0.93f, 0.95f, 0.98f, 1.0f});
    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({55.0f, -30.0f, 0.0f});
    auto& light = sun.AddComponent<engine::DirectionalLight>();
    light.SetColor({1.0f, 0.97f, 0.92f});
    light.SetIntensity(0.65f);
    // The ambient light is set only if the scene already has its render system, so that system
    // must be added before this call.
    if (auto* render = scene.GetSystem<engine::RenderSystem>()) {
        render->Environment().ambientColor = {0.66f, 0.68f, 0.76f};
        render->Environment().ambientIntensity = 1.0f;
    }
}

// Puts what the skin's thumbnail shows into the scene.
bool Pose(engine::Scene& scene, SkinGroup group, const SkinInfo& info) {
    // The first entry of info.skins stands for the whole skin, so the list must not be empty.
    engine::GameObject* model = scene.Instantiate(info.skins.front());
    if (!model) return false;
    if (group == SkinGroup::Background) {
        auto* skin = model->GetComponent<BackgroundReplicaSkin>();
        // A background without this component cannot supply its tile materials, so it counts as a
        // failure, whereas a phone without a colour changer is still drawn as it is.
        if (!skin) return false;
        auto tile = engine::shapes::RoundedBox({2.4f, 0.3f, 2.4f}, 0.12f, 3);
        const FloorColor colors[] = {FloorColor::Blue, FloorColor::Pink, FloorColor::Orange, FloorColor::Green};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& part = scene.CreateObject("Tile", model);
            // The low bit of i picks the column and the high bit the row: 0 is at (-1.25, 1.25), 1
            // at (1.25, 1.25), 2 at (-1.25, -1.25) and 3 at (1.25, -1.25). The positions are local
            // to the model, as the tiles are its children.
            part.GetTransform().SetLocalPosition({(i % 2 ? 1.25f : -1.25f), 0.0f, (i / 2 ? -1.25f : 1.25f)});
            part.AddComponent<engine::MeshRenderer>(tile, skin->GetMat(colors[i]));
        }
    } else if (group == SkinGroup::Phone) {
        if (auto* changer = model->GetComponent<QuillonUtilities::RendererColorChanger>()) {
            changer->SetMaterial(engine::Material::Create({0.30f, 0.55f, 0.98f, 1.0f}, "Thumbnail Blue"));
        }
    }
    return true;
}

// Returns 0 on success, 3 when the skin tables or a skin's model are at fault, and 1 when drawing
// or writing fails. The first failure ends the run, and pictures written before it stay on disk.
int Write(const std::filesystem::path& contentRoot) {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetContentRoot(contentRoot);
    SkinTablesLoad tables = LoadSkinTables();
    if (!tables.Ok()) {
        for (const std::string& e : tables.errors) std::cerr << "thumbnails: " << e << "\n";
        return 3;
    }
    std::string error;
    // One GL target serves every picture; each scene's render system attaches to it and lets go
    // before the next scene begins.
    auto gl = engine::OffscreenGl::Create(kFrameWidth, kFrameHeight, error);
    if (!gl) {
        std::cerr << "thumbnails: no offscreen GL: " << error << "\n";
        return 1;
    }
    int written = 0;
    for (const SkinTable& table : tables.tables) {
        for (const SkinInfo& info : table.skinList) {
            // A skin with no thumbnail path is passed over and not counted.
            if (info.thumbnail.empty()) continue;
            // A new scene for each skin keeps the models, lights and camera of the last one out of
            // the picture.
            engine::Scene scene(1);
            // The order matters here: SetUpStudio looks this system up to set the ambient light,
            // and the templates are registered before Pose instantiates a model.
            auto& render = scene.AddSystem(std::make_unique<engine::RenderSystem>());
            RegisterAllTemplates(scene);
            const bool background = table.skinGroup == SkinGroup::Background;
            const bool plug = table.skinGroup == SkinGroup::Plug;
            // Plugs are seen from nearer (13 against 17) and aimed slightly higher; backgrounds
            // are seen more steeply, at 60 degrees against 40, to show the floor.
            SetUpStudio(scene, plug ? 13.0f : 17.0f, background ? 60.0f : 40.0f, plug ? 0.55f : 0.0f);
            if (!Pose(scene, table.skinGroup, info)) {
                std::cerr << "thumbnails: cannot pose " << ToString(table.skinGroup) << " skin " << info.id << "\n";
                return 3;
            }
            scene.RunFrame();
            if (!render.AttachGl(gl->Target())) return 1;
            render.DrawNow(scene);
            // The pixels are read while the target is still attached, and frame keeps them after
            // the detach.
            std::optional<engine::PixelImage> frame = render.ReadPixels();
            render.DetachGl();
            const std::filesystem::path file = contentRoot / info.thumbnail;
            std::filesystem::create_directories(file.parent_path());
            // The frame is tested first, so it is dereferenced only when the read gave one.
            if (!frame || !engine::WritePng(file, CentreSquare(*frame))) {
                std::cerr << "thumbnails: cannot write " << file.string() << "\n";
                return 1;
            }
            ++written;
        }
    }
    std::cout << "thumbnails: wrote " << written << " pictures under " << (contentRoot / "skins").string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument is taken, the content folder; exit code 2 is kept for wrong usage.
    if (argc != 2) {
        std::cerr << "usage: skin_thumbnails CONTENT_DIR\n";
        return 2;
    }
    return Write(argv[1]);
}
