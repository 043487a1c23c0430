// Every stage fits the screen: the check that --check-content runs names each device, plug,
// socket and coin that a stage at rest leaves partly outside the game's view, and passes over the
// parts that are out of view by design.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/view_fit.h"
#include "tests/game/stage/stage_fixture.h"

namespace {

class ViewFit : public StageScene {
protected:
    std::vector<std::string> Check(std::shared_ptr<StageData> data) {
        data->id = "fit";
        StageInstance& stage = Build(data);
        Frames(2);
        engine::Camera& camera = app::AddStageCamera(Root(), data->CameraDistanceZ);
        std::vector<std::string> out = app::ObjectsOutsideView(stage, camera);
        scene->DestroyImmediate(*camera.GetGameObject().Parent());
        return out;
    }
};

struct FitCase {
    const char* name;
    glm::vec3 phone, plug, outlet;
    const char* named;  // the start of the one line expected; none: the stage fits
};

TEST_F(ViewFit, NamesEachObjectThatLeavesTheView) {
    const FitCase cases[] = {
        {"fits", {-2, 0, -3}, {0, 0.5, -4}, {0, 0, 5}, nullptr},
        {"phone past the right edge", {8, 0, -3}, {0, 0.5, -4}, {0, 0, 5}, "objectData[0] (Phone) lies"},
        {"plug below the bottom", {-2, 0, -3}, {0, 0.5, -14}, {0, 0, 5}, "the plug of objectData[0] (Phone) lies"},
        {"outlet half past the left edge", {-2, 0, -3}, {0, 0.5, -4}, {-7.5, 0, 5}, "socketData[0] (WallOutlet) lies"},
    };
    for (const FitCase& c : cases) {
        auto data = std::make_shared<StageData>();
        data->CameraDistanceZ = -24.0f;
        data->objectData = {Device("Phone", c.phone, c.plug, 12.0f)};
        data->socketData = {Socket("WallOutlet", c.outlet)};
        const std::vector<std::string> out = Check(data);
        if (!c.named) {
            EXPECT_TRUE(out.empty()) << c.name << ": " << (out.empty() ? "" : out.front());
        } else {
            ASSERT_EQ(out.size(), 1u) << c.name;
            EXPECT_EQ(out.front().rfind(c.named, 0), 0u) << c.name << ": " << out.front();
        }
    }
}

TEST_F(ViewFit, AFartherCameraTakesInMore) {
    auto data = std::make_shared<StageData>();
    data->objectData = {Device("Phone", {6.5f, 0, -3}, {0, 0.5f, -4}, 12.0f)};
    data->CameraDistanceZ = -24.0f;
    EXPECT_FALSE(Check(data).empty());
    data->CameraDistanceZ = -34.0f;
    EXPECT_TRUE(Check(data).empty());
}

TEST_F(ViewFit, ARolledUpMovieScreenAndACarriedMouseAreNotTheDevicesToAnswerFor) {
    // The screen hangs above the view until it has power; the mouse on a turntable looks round
    // with its view cone reaching far past the turntable.
    auto data = std::make_shared<StageData>();
    data->CameraDistanceZ = -26.0f;
    data->objectData = {Device("MovieScreen", {0, 0, -1}, {2, 0.5f, -3}, 10.0f), Device("Turntable", {-3.5f, 0, 3.5f}, {-1.5f, 0.5f, 1}, 8.0f)};
    OtherObjectData mouse;
    mouse.Obj = "Mouse";
    mouse.Pos = {-3.5f, 0, 3.5f};
    mouse.Rot = {0, 230, 0};
    data->otherObjectData = {mouse};
    const std::vector<std::string> out = Check(data);
    EXPECT_TRUE(out.empty()) << out.front();
}

}  // namespace
