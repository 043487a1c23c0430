/*
 * Measures what an image puts into the UI draw list: the area its fill settings cover and the
 * colour its vertices carry. Each test changes an image in a UiFixture, runs Layout and then
 * BuildDrawLists, and reads the first batch back. That order matters, because the checks look at
 * the built list and not at the image's settings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_list.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// Area covered by the list's triangles.
float Area(const UiDrawList& list) {
    float area = 0;
    const auto& v = list.Vertices();
    const auto& idx = list.Indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // Half the absolute cross product of two edges, so the winding order does not matter.
        // Overlapping triangles count twice.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

float DrawnArea(UiFixture& f) {
    f.ui.Layout();
    f.ui.BuildDrawLists();
    // at(0) throws when there is no batch, so even a fill amount of 0 must leave one behind.
    return Area(*f.ui.Batches().at(0).list);
}

}  // namespace

TEST(Image, FillsHorizontallyAndRadiallyByTheFillAmount) {
    UiFixture f;
    GameObject& o = f.Box("Gauge", {500, 500}, {400, 200});
    auto* img = o.GetComponent<Image>();
    EXPECT_NEAR(DrawnArea(f), 80000, 1);
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Horizontal);
    img->SetFillAmount(0.25f);
    EXPECT_NEAR(DrawnArea(f), 20000, 1);
    img->SetFillOrigin(Image::FillOrigin::Right);
    f.ui.Layout();
    f.ui.BuildDrawLists();
    EXPECT_NEAR(f.ui.Batches()[0].list->Vertices()[0].position.x, 600, 1e-3f);  // starts at the right: 700 - 100

    img->SetFillMethod(Image::FillMethod::Radial360);
    img->SetFillOrigin(Image::FillOrigin::Top);
    for (float amount : {0.0f, 0.125f, 0.3f, 0.5f, 0.75f, 1.0f}) {
        img->SetFillAmount(amount);
        // On a rectangle the swept area is not linear in the angle, but quarters and halves are exact,
        // and from the top, an eighth reaches the corner.
        const float area = DrawnArea(f);
        if (amount == 0.0f) { EXPECT_EQ(area, 0.0f); }
        // 45 degrees from the top is the triangle from the centre to the top middle to the top
        // right corner: 200 * 100 / 2 = 10000.
        if (amount == 0.125f) { EXPECT_NEAR(area, 80000 / 8.0f, 1); }
        if (amount == 0.5f) { EXPECT_NEAR(area, 40000, 1); }
        if (amount == 0.75f) { EXPECT_NEAR(area, 60000, 1); }
        if (amount == 1.0f) { EXPECT_NEAR(area, 80000, 1); }
    }
}

TEST(Image, OpacityGroupsAndTintsMultiplyTheDrawnColour) {
    UiFixture f;
    GameObject& group = CreateUiObject(f.scene, "Group", &f.root);
    group.GetComponent<RectTransform>()->Stretch();
    auto& cg = group.AddComponent<CanvasGroup>();
    GameObject& o = f.Box("Box", {500, 500}, {100, 100}, &group);
    auto* img = o.GetComponent<Image>();
    img->SetColor({1, 0.5f, 0, 0.8f});
    img->SetTint({0.5f, 1, 1, 1});
    cg.SetAlpha(0.5f);
    f.ui.Layout();
    f.ui.BuildDrawLists();
    const Color c = f.ui.Batches()[0].list->Vertices()[0].color;
    // Red is 1 * 0.5 and green 0.5 * 1. The group's opacity goes into alpha alone: 0.8 * 1 * 0.5 =
    // 0.4.
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.4f);
    cg.SetAlpha(0);
    f.ui.Layout();
    f.ui.BuildDrawLists();
    // At opacity 0 the batch stays but holds no vertices.
    EXPECT_TRUE(f.ui.Batches()[0].list->Vertices().empty());
}
