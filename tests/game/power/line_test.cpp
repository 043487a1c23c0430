/*
 * Checks a line of points and the painter that fills it from a finger's trail. A screen point goes
 * through the camera into the painter's plane, is turned into the painter's own frame and is added
 * to the CustomLine, which passes its points to the LineRenderer on the same object. The renderer
 * shows the points as of the last refresh, so the two differ after an add that asks for none.
 * Drawing begins with OnTouchStart and stops with OnTouchEnd; a move before the start adds
 * nothing.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/power/custom_line.h"
#include "game/power/line_painter.h"

namespace {

class Line : public ::testing::Test {
protected:
    Line() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        // The warnings checked below quote this name, so it must stay in step with their text.
        auto& o = scene.CreateObject("beam");
        renderer = &o.AddComponent<engine::LineRenderer>();
        line = &o.AddComponent<CustomLine>();
    }
    engine::Scene scene;
    engine::LineRenderer* renderer;
    CustomLine* line;
};

TEST_F(Line, OutOfRangeIndicesWarnAndChangeNothing) {
    line->AddLastPoint({0, 0, 0});
    line->AddLastPoint({1, 0, 0});
    line->AddLastPoint({1, 2, 0});
    line->RemovePoint(5);
    EXPECT_TRUE(engine::Log::Contains("out of range of line :beam index = 5"));
    EXPECT_EQ(line->PointCount(), 3);
    line->ChangePoint(-1, {9, 9, 9});
    EXPECT_TRUE(engine::Log::Contains("out of range of line :beam index = -1"));
    EXPECT_EQ(line->GetPoints(), (std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}));

    engine::Log::ClearCapture();
    // The false mutes the warning, but the answer is the same zero vector, which cannot be told
    // from a real point at the origin; IsAvailableIndex can tell.
    EXPECT_EQ(line->GetPoint(3, false), glm::vec3(0.0f));
    EXPECT_FALSE(line->IsAvailableIndex(3, false));
    EXPECT_TRUE(engine::Log::Captured().empty());
    EXPECT_EQ(line->GetPoint(3), glm::vec3(0.0f));
    EXPECT_TRUE(engine::Log::Contains("out of range of line :beam index = 3"));

    line->RemoveAll();
    engine::Log::ClearCapture();
    EXPECT_EQ(line->FirstPoint(), glm::vec3(0.0f));
    EXPECT_EQ(line->LastPoint(), glm::vec3(0.0f));
    EXPECT_TRUE(engine::Log::Captured().empty());  // an empty line's ends are silent
}

TEST_F(Line, AddsRaiseTheirEventsAndRefreshTheRendererAsAsked) {
    std::vector<std::pair<glm::vec3, glm::vec3>> firsts, lasts;
    line->OnAddFirstPoint.Add([&](glm::vec3 a, glm::vec3 b) { firsts.emplace_back(a, b); });
    line->OnAddLastPoint.Add([&](glm::vec3 a, glm::vec3 b) { lasts.emplace_back(a, b); });
    // The event carries the old end and the new point; on an empty line the old end is zero. The
    // second add raises no event because of its last argument, and the add of 3 passes false for
    // the refresh.
    line->AddFirstPoint({1, 0, 0});
    line->AddFirstPoint({2, 0, 0}, true, false);
    line->AddLastPoint({3, 0, 0}, false);
    ASSERT_EQ(firsts.size(), 1u);
    EXPECT_EQ(firsts[0], std::make_pair(glm::vec3(0.0f), glm::vec3(1, 0, 0)));
    ASSERT_EQ(lasts.size(), 1u);
    EXPECT_EQ(lasts[0], std::make_pair(glm::vec3(1, 0, 0), glm::vec3(3, 0, 0)));
    // The last add did not refresh: the renderer still has two points.
    EXPECT_EQ(renderer->Positions(), (std::vector<glm::vec3>{{2, 0, 0}, {1, 0, 0}}));
    line->Refresh();
    EXPECT_EQ(renderer->Positions(), line->GetPoints());
    // Measured along the points, not from end to end: 2 to 1 is 1, and 1 to 3 is 2.
    EXPECT_FLOAT_EQ(line->Length(), 3.0f);
    line->RemoveFirstPoint();
    line->RemoveLastPoint();
    EXPECT_EQ(renderer->Positions(), (std::vector<glm::vec3>{{1, 0, 0}}));
}

TEST_F(Line, ColoursAlphasAndWidths) {
    line->SetColor({1, 0, 0, 1}, {0, 0, 1, 1});
    // Changes only the alphas and keeps the colours. Color, Alpha and Width read the start of the
    // line. The gradient set later replaces the alphas too, so the start is back at 1.
    line->SetAlpha(0.5f, 0.25f);
    EXPECT_EQ(line->Color(), glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(renderer->EndColor(), glm::vec4(0, 0, 1, 0.25f));
    EXPECT_FLOAT_EQ(line->Alpha(), 0.5f);
    line->SetColor(LineGradient{{0, 1, 0, 1}, {0, 1, 1, 1}});
    EXPECT_EQ(renderer->StartColor(), glm::vec4(0, 1, 0, 1));
    line->SetWidth(0.3f, 0.1f);
    EXPECT_FLOAT_EQ(line->Width(), 0.3f);
    EXPECT_FLOAT_EQ(renderer->EndWidth(), 0.1f);
}

// A perspective camera 30 units in front of the painter: the screen centre maps onto the
// painter's origin.
class Painter : public ::testing::Test {
protected:
    Painter() {
        engine::Log::SetEchoToStderr(false);
        auto& cam = scene.CreateObject("camera");
        // The painter is never handed a camera; the tag marks this one as the main camera.
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -30});
        camera = &cam.AddComponent<engine::Camera>();
        auto& o = scene.CreateObject("painter");
        o.GetTransform().SetPosition({0, 0, 0});
        renderer = &o.AddComponent<engine::LineRenderer>();
        line = &o.AddComponent<CustomLine>();
        painter = &o.AddComponent<LinePainter>();
    }
    // The screen point over a world point in the painter's plane.
    glm::vec2 Over(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

    engine::Scene scene;
    engine::Camera* camera;
    engine::LineRenderer* renderer;
    CustomLine* line;
    LinePainter* painter;
};

TEST_F(Painter, DrawsTheFingersTrailInItsOwnFrame) {
    EXPECT_EQ(painter->CameraDistance(), glm::vec3(0, 0, 30));
    int starts = 0, ends = 0;
    painter->OnDrawStart.Add([&] { ++starts; });
    painter->OnDrawEnd.Add([&] { ++ends; });
    painter->GetTransform().SetPosition({1, 0, 0});  // the trail is kept in the painter's frame

    painter->OnTouching(Over({0, 0, 0}));  // not drawing yet
    EXPECT_EQ(line->PointCount(), 0);
    // The start only clears the trail and begins drawing; the first point comes from the first
    // OnTouching. With the painter at x 1, world 0 is kept as -1 and world 1 as 0.
    painter->OnTouchStart(Over({0, 0, 0}));
    EXPECT_TRUE(painter->IsDrawing());
    painter->OnTouching(Over({0, 0, 0}));
    painter->OnTouching(Over({0.2f, 0, 0}));  // nearer than 0.3 to the last point: ignored
    painter->OnTouching(Over({1, 0, 0}));
    painter->OnTouchEnd(Over({1, 0, 0}));
    EXPECT_FALSE(painter->IsDrawing());
    ASSERT_EQ(line->PointCount(), 2);
    EXPECT_NEAR(line->FirstPoint().x, -1.0f, 1e-3f);
    EXPECT_NEAR(line->LastPoint().x, 0.0f, 1e-3f);
    EXPECT_EQ(renderer->Positions(), line->GetPoints());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);

    painter->OnTouchStart(Over({5, 5, 0}));  // a new touch clears the trail
    EXPECT_EQ(line->PointCount(), 0);
    EXPECT_TRUE(renderer->Positions().empty());
}

TEST_F(Painter, ALongTrailLosesItsOldestPointsNeverItsNewest) {
    painter->SetMaxLineLength(10.5f);
    painter->OnTouchStart({0, 0});
    // Sixteen points one unit apart. From 4 to 15 is 11, over the limit of 10.5, while 5 to 15 is
    // 10, so the oldest five go and x 5 becomes the first.
    for (int i = 0; i <= 15; ++i) painter->OnTouching(Over({static_cast<float>(i), 0, 0}));
    EXPECT_LE(line->Length(), painter->MaxLineLength() + 1e-3f);
    EXPECT_NEAR(line->LastPoint().x, 15.0f, 1e-3f);
    EXPECT_NEAR(line->FirstPoint().x, 5.0f, 1e-3f);
    EXPECT_EQ(renderer->Positions(), line->GetPoints());

    // One jump longer than the whole trail leaves just the newest point.
    painter->OnTouching(Over({15, 20, 0}));
    ASSERT_EQ(line->PointCount(), 1);
    EXPECT_NEAR(line->LastPoint().y, 20.0f, 1e-2f);

    painter->Init();
    EXPECT_EQ(line->PointCount(), 0);
}

TEST_F(Painter, ListensToATouchSource) {
    QuillonUtilities::GameEvent<glm::vec2> start, touching, end;
    painter->ListenTo(start, touching, end);
    start.Raise(Over({0, 0, 0}));
    touching.Raise(Over({0, 0, 0}));
    touching.Raise(Over({2, 0, 0}));
    end.Raise(Over({2, 0, 0}));
    EXPECT_EQ(line->PointCount(), 2);
    EXPECT_FALSE(painter->IsDrawing());
    // The events outlive the painter, so it must take its handlers off when destroyed, or the
    // raise below would reach a dead object. `line` and `renderer` sit on the same object and must
    // not be used from here on.
    scene.DestroyImmediate(painter->GetGameObject());
    start.Raise({0, 0});  // a destroyed painter no longer listens
}

}  // namespace
