// Frames per second of a toy room of 100 objects drawn on the machine's GL (Mesa's software GL on
// machines without a GPU, as in CI), at the two portrait sizes phones have, and the draw calls one
// frame takes with batching by material. Also the cost of a frame headless (visibility probe, no
// drawing) for the same room.
//
// Read: "fps" is frames per second including the whole frame (probe, draw list, GL, finish);
// "draw_calls" and "objects" are per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/loop/offscreen_gl.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/render_system.h"

namespace {

// A floor, three walls and 95 blocks of five shapes in six colours, plus one line: 100 renderers.
void BuildRoom(engine::Scene& scene) {
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.GetTransform().SetPosition({0, 14, -13});
    cameraObject.GetTransform().SetEulerAngles({52, 0, 0});
    cameraObject.AddComponent<engine::Camera>().SetFieldOfView(55.0f);
    scene.CreateObject("Sun").AddComponent<engine::DirectionalLight>().GetTransform().SetEulerAngles({55, -30, 0});

    const auto paint = [](float r, float g, float b) { return engine::Material::Create({r, g, b, 1}); };
    const auto add = [&](std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> m, glm::vec3 p) {
        auto& o = scene.CreateObject("o");
        o.GetTransform().SetPosition(p);
        o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(m));
    };
    const auto wall = paint(0.98f, 0.93f, 0.82f);
    add(engine::shapes::RoundedBox({10, 0.4f, 14}, 0.15f, 3), paint(0.56f, 0.74f, 0.93f), {0, -0.2f, 0});
    add(engine::shapes::RoundedBox({0.5f, 1.2f, 14}, 0.2f, 3), wall, {-5.2f, 0.6f, 0});
    add(engine::shapes::RoundedBox({0.5f, 1.2f, 14}, 0.2f, 3), wall, {5.2f, 0.6f, 0});
    add(engine::shapes::RoundedBox({10.9f, 1.6f, 0.5f}, 0.2f, 3), wall, {0, 0.8f, 7.2f});
    const std::shared_ptr<engine::Mesh> shapes[] = {engine::shapes::RoundedBox({0.8f, 0.8f, 0.8f}, 0.12f, 3), engine::shapes::Box({0.7f, 0.7f, 0.7f}),
                                                    engine::shapes::Cylinder(0.4f, 0.8f, 24), engine::shapes::Sphere(0.4f, 24, 16),
                                                    engine::shapes::Capsule(0.3f, 1.0f, 20, 8)};
    const std::shared_ptr<engine::Material> colours[] = {paint(0.94f, 0.36f, 0.36f), paint(1.0f, 0.82f, 0.3f), paint(0.42f, 0.8f, 0.48f),
                                                         paint(0.66f, 0.5f, 0.88f), paint(1.0f, 0.6f, 0.3f), paint(0.4f, 0.7f, 0.95f)};
    for (int i = 0; i < 95; ++i) {
        const float x = -4.2f + (i % 8) * 1.2f, z = -5.8f + (i / 8) * 1.05f;
        add(shapes[i % 5], colours[(i / 5) % 6], {x, 0.45f, z});
    }
    auto& line = scene.CreateObject("line").AddComponent<engine::LineRenderer>();
    line.SetPositions({{-4, 0.05f, -6}, {0, 0.05f, 0}, {4, 0.05f, 6}});
    line.SetWidth(0.15f);
}

void RenderRoom(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::string error;
    auto gl = engine::OffscreenGl::Create(width, height, error);
    if (!gl) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    engine::Scene scene;
    auto& render = scene.AddSystem(std::make_unique<engine::RenderSystem>());
    BuildRoom(scene);
    render.AttachGl(gl->Target());
    scene.RunFrame();  // uploads happen once, outside the measurement
    render.FinishGl();
    for (auto _ : state) {
        scene.RunFrame();
        render.FinishGl();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(render.Stats().drawCalls);
    state.counters["objects"] = static_cast<double>(render.Stats().visibleRenderers);
    state.counters["triangles"] = static_cast<double>(render.Stats().triangles);
    state.SetLabel(render.GlRendererName());
    render.DetachGl();
}
BENCHMARK(RenderRoom)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

void HeadlessFrameRoom(benchmark::State& state) {
    engine::Scene scene;
    auto& render = scene.AddSystem(std::make_unique<engine::RenderSystem>());
    BuildRoom(scene);
    for (auto _ : state) scene.RunFrame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["visible"] = static_cast<double>(render.Stats().visibleRenderers);
}
BENCHMARK(HeadlessFrameRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
