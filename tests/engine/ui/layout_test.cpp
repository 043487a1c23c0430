/*
 * Checks where UI elements end up on the canvas: from anchors, pivot, scale and rotation, from the
 * screen size and its safe area, and from a horizontal layout group. The tests build small trees
 * under a UiFixture's root, change them and compare corners or sizes in canvas units, with y
 * pointing up. Changes to a RectTransform or the canvas scale are read back directly, while the
 * safe area and the layout group are read after Layout has run. The last test goes through a table
 * of changes and checks that each one reaches the canvas's entries in the next layout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// Compares each axis by itself, so a failure shows which coordinate is off; the margin takes up
// float rounding in the transforms.
void ExpectVec(glm::vec2 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// Lower left and upper right corners of an element in canvas space.
std::pair<glm::vec2, glm::vec2> Corners(const RectTransform& r) {
    // The rectangle is in the element's own space, so both corners must go through the matrix. For
    // a rotated element the two results would no longer be its lower left and upper right.
    const UiRect rect = r.Rect();
    const glm::mat3 m = r.LocalToCanvas();
    return {ApplyAffine(m, rect.min), ApplyAffine(m, rect.Max())};
}

}  // namespace

// An element's size is the part of the parent its anchors span plus sizeDelta, and its pivot is
// placed relative to the anchors. Stretched with margins: 400 - 20 by 200 - 20 gives 380 x 180,
// centred on (300, 200), so it runs from (110, 110) to (490, 290). With a point anchor the span is
// 0 and sizeDelta is the whole size.
TEST(RectLayout, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 lowerLeft, upperRight;
    };
    // Parent: a 400 x 200 panel with its lower left corner at (100, 100).
    const Case cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 175}, {350, 225}},
        {"top right corner, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {390, 240}, {490, 290}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 110}, {490, 290}},
        {"stretched across, fixed height at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {100, 105}, {500, 135}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so no panel or child is left over from the one before.
        UiFixture f;
        GameObject& panel = CreateUiObject(f.scene, "Panel", &f.root, {0, 0}, {100, 100}, {400, 200});
        GameObject& child = CreateUiObject(f.scene, "Child", &panel);
        auto* r = child.GetComponent<RectTransform>();
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetAnchoredPosition(c.position);
        r->SetSizeDelta(c.sizeDelta);
        // Names the case in a failure message, since the checks below are the same lines for all
        // cases.
        SCOPED_TRACE(c.what);
        auto [lo, hi] = Corners(*r);
        ExpectVec(lo, c.lowerLeft);
        ExpectVec(hi, c.upperRight);
    }
}

TEST(RectLayout, ScaleAndRotationTurnAboutThePivot) {
    UiFixture f;
    GameObject& box = f.Box("Box", {500, 500}, {200, 100});
    auto* r = box.GetComponent<RectTransform>();
    r->SetScale({2, 2});
    EXPECT_TRUE(r->ContainsCanvasPoint({695, 500}));  // 2x wider: reaches x = 700
    // Back to scale 1 before turning: at scale 2 the turned box would reach from x = 400 to 600,
    // and the point (590, 500) below would be inside.
    r->SetScale({1, 1});
    r->SetRotationZ(90);
    // Turned a quarter: now 100 wide and 200 tall about (500, 500).
    EXPECT_TRUE(r->ContainsCanvasPoint({500, 590}));
    // The turned box covers x 450 to 550, so this point, inside the unturned box, is now outside.
    EXPECT_FALSE(r->ContainsCanvasPoint({590, 500}));
    ExpectVec(r->CanvasPosition(), {500, 500});
    // The canvas position is that of the pivot, so the quarter turn still in force does not shift
    // it.
    r->SetCanvasPosition({300, 400});
    ExpectVec(r->CanvasPosition(), {300, 400});
}

TEST(RectLayout, SetSizeKeepsAnchorsAndSetsTheActualSize) {
    UiFixture f;
    GameObject& o = CreateUiObject(f.scene, "Bar", &f.root);
    auto* r = o.GetComponent<RectTransform>();
    r->SetAnchors({0, 0}, {1, 0});
    r->SetSize({500, 80});
    ExpectVec(r->Size(), {500, 80});
    // The anchors already span the canvas width of 1080, so a real width of 500 needs a delta of
    // -580.
    EXPECT_FLOAT_EQ(r->SizeDelta().x, 500 - 1080);
}

TEST(CanvasScaler, KeepsTheWidthOnATallerScreenAndMapsTouches) {
    UiFixture f;
    f.ui.SetScreen(UiScreen{{540, 1170}, {}, 1.0f});  // half-size phone, taller than 9:16
    // The width decides the scale here: 540 / 1080 = 0.5. The canvas height follows as 1170 / 0.5
    // = 2340, and a touch is divided by the same factor: 270 / 0.5 = 540.
    EXPECT_FLOAT_EQ(f.canvas.ScaleFactor(), 0.5f);
    ExpectVec(f.canvas.Size(), {1080, 2340});
    ExpectVec(f.canvas.ScreenToCanvas({270, 585}), {540, 1170});
    // At 1 the height decides instead: it stays at 1920 canvas units and the width gives way.
    f.canvas.SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(f.canvas.Size().y, 1920, 1e-3f);
}

TEST(SafeArea, FitsItsRectangleToTheSafePartOfTheScreen) {
    UiFixture f;
    f.ui.SetScreen(UiScreen{{1080, 1920}, UiRect{{0, 60}, {1080, 1760}}, 1.0f});  // notch at the top, bar at the bottom
    GameObject& safe = CreateUiObject(f.scene, "Safe", &f.root);
    safe.AddComponent<SafeArea>();
    // Hangs from the top centre of the safe part. That part ends at 60 + 1760 = 1820, so the bar
    // covers y 1720 to 1820, below the notch.
    GameObject& topBar = CreateUiObject(f.scene, "TopBar", &safe, {0.5f, 1.0f}, {0, 0}, {1080, 100});
    f.ui.Layout();
    auto [lo, hi] = Corners(*topBar.GetComponent<RectTransform>());
    ExpectVec(hi, {1080, 1820});
    ExpectVec(lo, {0, 1720});
}

TEST(HorizontalLayoutGroup, PlacesActiveChildrenLeftToRightWithSpacingAndPadding) {
    UiFixture f;
    GameObject& row = CreateUiObject(f.scene, "Row", &f.root, {0, 0}, {0, 0}, {600, 100});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10);
    // The first value is the left padding: the first child starts at x = 20.
    group.SetPadding({20, 0, 0, 0});
    group.SetChildAlignment(TextAnchor::MiddleLeft);
    GameObject* kids[3];
    // The centre anchors would put all three on top of each other; the group must override them.
    for (int i = 0; i < 3; ++i) kids[i] = &CreateUiObject(f.scene, "Kid", &row, {0.5f, 0.5f}, {0, 0}, {100, 40});
    kids[1]->SetActive(false);
    f.ui.Layout();
    auto [a0, a1] = Corners(*kids[0]->GetComponent<RectTransform>());
    auto [c0, c1] = Corners(*kids[2]->GetComponent<RectTransform>());
    // Middle alignment centres the 40 high child in the 100 high row: (100 - 40) / 2 = 30.
    ExpectVec(a0, {20, 30});
    ExpectVec(c0, {130, 30});  // the inactive child takes no room
    EXPECT_FLOAT_EQ(group.PreferredWidth(), 20 + 100 + 10 + 100);
    // The row takes its preferred width, 230 in place of 600, at the next layout.
    group.SetFitWidth(true);
    f.ui.Layout();
    EXPECT_FLOAT_EQ(row.GetComponent<RectTransform>()->Size().x, 230);
}

// The canvas lays out again only after something it reads has changed: each change here must
// show in the next layout, or the screen would keep a stale picture and stale touch targets.
TEST(CanvasLayout, EachChangeItReadsShowsInTheNextLayout) {
    struct Case {
        const char* what;
        std::function<void(UiFixture&, GameObject& box, GameObject& row)> change;
        std::function<bool(const UiElementEntry*)> seen;  // the box's entry after the change
    };
    // Where the element's local origin, its pivot, lies on the canvas. A missing entry gives (-1,
    // -1), which fails the comparison instead of reading through null. Two of the cases hold this
    // by reference, so it must be declared before them.
    const auto at = [](const UiElementEntry* e) { return e ? ApplyAffine(e->localToCanvas, {0, 0}) : glm::vec2(-1); };
    const std::vector<Case> cases = {
        {"its row moved", [](UiFixture&, GameObject&, GameObject& r) { r.GetComponent<RectTransform>()->SetAnchoredPosition({300, 400}); },
         [&](const UiElementEntry* e) { return at(e).x == 300.0f + 50.0f; }},
        {"resized", [](UiFixture&, GameObject& b, GameObject&) { b.GetComponent<RectTransform>()->SetSizeDelta({80, 20}); },
         [](const UiElementEntry* e) { return e && e->rect.size == glm::vec2(80, 20); }},
        {"faded", [](UiFixture&, GameObject&, GameObject& r) { r.GetComponent<CanvasGroup>()->SetAlpha(0.25f); },
         [](const UiElementEntry* e) { return e && e->alpha == 0.25f; }},
        {"not interactable", [](UiFixture&, GameObject&, GameObject& r) { r.GetComponent<CanvasGroup>()->SetInteractable(false); },
         [](const UiElementEntry* e) { return e && !e->interactable; }},
        {"image switched off", [](UiFixture&, GameObject& b, GameObject&) { b.GetComponent<Image>()->SetEnabled(false); },
         [](const UiElementEntry* e) { return e == nullptr; }},
        {"group switched off", [](UiFixture&, GameObject&, GameObject& r) { r.GetComponent<CanvasGroup>()->SetEnabled(false); },
         [](const UiElementEntry* e) { return e && e->alpha == 1.0f; }},
        {"hidden", [](UiFixture&, GameObject& b, GameObject&) { b.SetActive(false); }, [](const UiElementEntry* e) { return e == nullptr; }},
        {"spacing of its row", [](UiFixture&, GameObject&, GameObject& r) { r.GetComponent<HorizontalLayoutGroup>()->SetPadding({50, 0, 0, 0}); },
         [&](const UiElementEntry* e) { return at(e).x == 100.0f + 50.0f + 50.0f; }},
        {"moved to the canvas", [](UiFixture& f, GameObject& b, GameObject&) { b.SetParent(&f.root, false); },
         [](const UiElementEntry* e) { return e && e->alpha == 1.0f; }},
        {"a larger screen", [](UiFixture& f, GameObject&, GameObject&) { f.ui.SetScreen(UiScreen{{2160, 3840}, {}, 1.0f}); },
         [](const UiElementEntry* e) { return e && e->pixelScale == 2.0f; }},
    };
    // The row starts at (100, 100) and the box is 100 wide with its pivot in the middle, so the
    // box's pivot starts at x = 150. Moving the row to x = 300 brings it to 350; a left padding of
    // 50 brings it to 200.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiFixture f;
        GameObject& row = CreateUiObject(f.scene, "Row", &f.root, {0, 0}, {100, 100}, {600, 100});
        row.GetComponent<RectTransform>()->SetPivot({0, 0});
        row.AddComponent<HorizontalLayoutGroup>();
        auto& group = row.AddComponent<CanvasGroup>();
        // Not 1, so that the cases which free the box from the group can see its opacity go from
        // 0.5 to 1.
        group.SetAlpha(0.5f);
        GameObject& box = f.Box("Box", {0, 0}, {100, 40}, &row);
        const Graphic* graphic = box.GetComponent<Image>();
        // Searches again on each call, so no pointer to an entry is kept across a layout. Null
        // means the box is not among the entries, which is what hiding it or switching its image
        // off must lead to.
        const auto entry = [&]() -> const UiElementEntry* {
            for (const UiElementEntry& e : f.canvas.Entries()) {
                if (e.graphic == graphic) return &e;
            }
            return nullptr;
        };
        f.ui.Layout();
        // Nothing changes between these two layouts, so the canvas is settled and the change below
        // is the one reason to lay out again.
        f.ui.Layout();
        ASSERT_NE(entry(), nullptr);
        // Guards the table itself: a condition already true before the change would pass even with
        // a stale layout.
        EXPECT_FALSE(c.seen(entry())) << "the case must change what is seen";
        c.change(f, box, row);
        f.ui.Layout();
        EXPECT_TRUE(c.seen(entry()));
    }
}
