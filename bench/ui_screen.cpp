// Cost per frame of the interface: laying out and building the triangles of a screen of 200
// elements (100 panels with a label each, in rows under opacity groups), with text in the Latin
// and the Japanese fonts; and the same plus one hit test, as a touch frame does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <stdexcept>

#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "engine/ui/ui_system.h"

namespace {

struct Screen {
    engine::Scene scene;
    engine::UiSystem& ui = scene.AddSystem(std::make_unique<engine::UiSystem>(scene));

    Screen() {
        auto latin = engine::Font::Load(engine::Resources::ContentPath("fonts/NotoSans-Bold-subset.ttf"));
        auto jp = engine::Font::Load(engine::Resources::ContentPath("fonts/NotoSansCJKjp-Bold-subset.otf"));
        if (!latin || !jp) throw std::runtime_error("the subset fonts are missing from the content folder");
        latin->SetFallbacks({jp});
        engine::GameObject& root = scene.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>();
        auto rounded = engine::Sprite::RoundedRect(12);
        const char* labels[] = {"NEXT LEVEL", "もう一度回す", "Limited Sale!", "ベストタイム", "UNLOCK RANDOM"};
        for (int row = 0; row < 20; ++row) {
            engine::GameObject& group = engine::CreateUiObject(scene, "Row", &root, {0, 0}, {0, 1900.0f - row * 95}, {1080, 90});
            group.AddComponent<engine::CanvasGroup>().SetAlpha(row % 2 ? 0.8f : 1.0f);
            for (int col = 0; col < 5; ++col) {
                engine::GameObject& panel = engine::CreateUiObject(scene, "Panel", &group, {0, 0}, {10.0f + col * 214, 0}, {204, 86});
                auto& img = panel.AddComponent<engine::Image>();
                img.SetSprite(rounded);
                img.SetType(engine::Image::Type::Sliced);
                engine::GameObject& label = engine::CreateUiObject(scene, "Label", &panel);
                label.GetComponent<engine::RectTransform>()->Stretch();
                auto& t = label.AddComponent<engine::Text>();
                t.SetFont(latin);
                t.SetFontSize(30);
                t.SetAlignment(engine::TextAnchor::MiddleCenter);
                t.SetText(labels[(row + col) % 5]);
                if (col == 0) t.SetOutline(true);
            }
        }
    }
};

void BM_LayoutAndDrawScreenOf200Elements(benchmark::State& state) {
    Screen s;
    s.ui.Layout();
    s.ui.BuildDrawLists();  // bakes the glyphs once, as the first frame would
    std::size_t triangles = 0;
    for (auto _ : state) {
        s.ui.Layout();
        s.ui.BuildDrawLists();
        triangles = 0;
        for (const auto& b : s.ui.Batches()) triangles += b.list->Indices().size() / 3;
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["elements"] = 200;
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_LayoutAndDrawScreenOf200Elements)->Unit(benchmark::kMicrosecond);

void BM_LayoutDrawAndHitTest(benchmark::State& state) {
    Screen s;
    s.ui.Layout();
    s.ui.BuildDrawLists();
    for (auto _ : state) {
        s.ui.Layout();
        s.ui.BuildDrawLists();
        benchmark::DoNotOptimize(s.ui.RaycastAll({540, 960}));
    }
}
BENCHMARK(BM_LayoutDrawAndHitTest)->Unit(benchmark::kMicrosecond);

// A changed label each frame: the text is laid out again (glyphs already baked).
void BM_RelayoutChangingText(benchmark::State& state) {
    Screen s;
    s.ui.Layout();
    s.ui.BuildDrawLists();
    auto texts = s.scene.FindObjectsOfType<engine::Text>();
    int frame = 0;
    for (auto _ : state) {
        texts[0]->SetText("Best Time " + std::to_string(frame++ % 100));
        s.ui.Layout();
        s.ui.BuildDrawLists();
    }
}
BENCHMARK(BM_RelayoutChangingText)->Unit(benchmark::kMicrosecond);

}  // namespace
