// A plug carried into the wall on the first stage: the wall stops it in front, so the stage can
// still be won. The outlet stands before the wall, and a plug over its socket is moved directly,
// so a drag that ends past the outlet used to carry the plug through the wall for good.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/game_run.h"

namespace {

struct WallDrag {
    const char* name;
    float x, z;  // the floor point the drag ends over (outlet at x 1.5, z 5.2; wall face at z 6.6)
    int frames;
};

void PrintTo(const WallDrag& c, std::ostream* os) { *os << c.name; }

class IntoTheWall : public wattway_test::GameRunTest, public ::testing::WithParamInterface<WallDrag> {};

TEST_P(IntoTheWall, ThenACorrectDragClearsTheStage) {
    const WallDrag& d = GetParam();
    const std::string script = R"([{"frame": 60, "tap": [540, 960]},
        {"drag": "plug:0", "to": [)" + std::to_string(d.x) + ", " + std::to_string(d.z) + R"(], "frames": )" + std::to_string(d.frames) + R"(, "rest": 30},
        {"wait": "frames:60"},
        {"drag": "plug:0", "to": "socket:0", "frames": 40},
        {"wait": "clear", "timeout": 200}])";
    const nlohmann::json state = Play(1, script, 500);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["levels"]["CurrentStageIndex"], 1) << "the first stage was not cleared";
}

INSTANTIATE_TEST_SUITE_P(Depths, IntoTheWall,
                         ::testing::Values(WallDrag{"PastTheOutlet1_6", 1.5f, 6.8f, 40}, WallDrag{"PastTheOutlet2_3", 1.5f, 7.5f, 40},
                                           WallDrag{"PastTheOutlet3", 1.5f, 8.2f, 40}, WallDrag{"FarPastTheOutletFast", 1.5f, 12.0f, 3},
                                           WallDrag{"BesideTheOutletFast", -4.0f, 12.0f, 3}),
                         [](const ::testing::TestParamInfo<WallDrag>& info) { return std::string(info.param.name); });

}  // namespace
