#pragma once
// Stages built in a scene of their own, stepped frame by frame: the game's templates plus a probe
// device that records what it had heard when its Init ran, a camera looking down at the room like
// the game's, and stage data made in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/devices/no_battery_object.h"
#include "game/power/game_layers.h"
#include "game/stage/stage_data.h"
#include "game/stage/stage_file_loader.h"
#include "game/stage/stage_instance.h"
#include "game/templates/template_list.h"

// Records whether its plug had already brought power when the stage builder called Init.
class ProbeDevice final : public NoBatteryObject {
public:
    void Init() override {
        NoBatteryObject::Init();
        initCalls++;
        connectedAtInit = IsConnecting();
    }
    void OnConnected() override {
        NoBatteryObject::OnConnected();
        if (!IsInitialized()) connectionsBeforeInit++;
    }
    std::string_view Kind() const override { return "ProbeDevice"; }

    int initCalls = 0;
    int connectionsBeforeInit = 0;
    bool connectedAtInit = false;
};

inline StageTemplateCatalog TestCatalog() {
    StageTemplateCatalog catalog = BuildTemplateCatalog();
    catalog.Register("ProbeDevice", StageTemplateKind::Device, [](engine::GameObject& root) { root.AddComponent<ProbeDevice>(); });
    return catalog;
}

inline std::filesystem::path ContentStages() { return std::filesystem::path(WATTWAY_SOURCE_DIR) / "content" / "stages"; }

inline ObjectData Device(std::string kind, glm::vec3 at, glm::vec3 plugAt, float rope = 12.0f) {
    ObjectData d;
    d.NoBatteryObject = std::move(kind);
    d.ObjectPos = at;
    d.Plug = "Plug";
    d.PlugPos = plugAt;
    d.RopeLength = rope;
    return d;
}

inline SocketData Socket(std::string kind, glm::vec3 at) {
    SocketData d;
    d.Socket = std::move(kind);
    d.Pos = at;
    return d;
}

class StageScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        scene = std::make_unique<engine::Scene>(11);
        scene->AddSystem(std::make_unique<engine::RenderSystem>());
        game_layers::NameGameLayers(scene->Layers());
        catalog = std::make_shared<const StageTemplateCatalog>(TestCatalog());
        catalog->RegisterInto(*scene);
    }

    // The game's view of the room: from behind and above, looking down along +Z.
    engine::Camera& AddCamera() {
        engine::GameObject& rig = scene->CreateObject("CameraRig");
        rig.GetTransform().SetEulerAngles({58.0f, 0.0f, 0.0f});
        engine::GameObject& object = scene->CreateObject("Main Camera", &rig);
        object.SetTag(engine::Camera::kMainCameraTag);
        object.GetTransform().SetLocalPosition({0, 0, -24.0f});
        return object.AddComponent<engine::Camera>();
    }

    StageInstance& Build(std::shared_ptr<const StageData> data, engine::GameObject* parent = nullptr) {
        if (!parent) parent = &Root();
        StageBuildHooks hooks;
        hooks.catalog = catalog.get();
        return StageInstance::Init(std::move(data), *parent, hooks);
    }

    engine::GameObject& Root() {
        if (!root_) root_ = &scene->CreateObject("StageRoot");
        return *root_;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->RunFrame();
    }

    std::unique_ptr<engine::Scene> scene;
    std::shared_ptr<const StageTemplateCatalog> catalog;

private:
    engine::Handle<engine::GameObject> root_;
};
