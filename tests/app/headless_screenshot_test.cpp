// `wattway --headless --screenshot FILE.png` draws the final frame with no display, and a
// scripted touch reaches the scene (with --demo-room, the demo room's marker follows the finger).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/image_file.h"
#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

using HeadlessScreenshot = wattway_test::GameRunTest;

TEST_F(HeadlessScreenshot, WritesThePictureOfTheLastFrame) {
    const fs::path shot = folder / "shot.png";
    ASSERT_EQ(Wattway("--headless --demo-room --frames 3 --screenshot " + shot.string()), 0);
    auto image = engine::ReadImage(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);

    // The same run with a finger held down at virtual (700, 800) shows the marker there: in the
    // 540x960 picture at (350, 560), yellow.
    const fs::path script = folder / "touch.json";
    std::ofstream(script) << R"([{"frame": 1, "touch": "down", "x": 700, "y": 800}, {"wait": "frames:2"}])";
    const fs::path touched = folder / "touched.png";
    ASSERT_EQ(Wattway("--headless --demo-room --script " + script.string() + " --screenshot " + touched.string()), 0);
    auto marked = engine::ReadImage(touched);
    ASSERT_TRUE(marked);
    const auto pixel = [](const engine::PixelImage& im, int x, int y) { return &im.rgba[(static_cast<std::size_t>(y) * im.width + x) * 4]; };
    const std::uint8_t* before = pixel(*image, 350, 560);
    const std::uint8_t* after = pixel(*marked, 350, 560);
    EXPECT_LT(before[0], 200) << "floor blue before";
    EXPECT_GT(after[0], 200) << "yellow marker under the finger";
    EXPECT_LT(after[2], 150);
}

TEST_F(HeadlessScreenshot, BadScriptsAndUnwritableFilesFail) {
    const fs::path script = folder / "bad.json";
    std::ofstream(script) << R"([{"tap": [540, 99999]}])";
    EXPECT_EQ(Wattway("--headless --script " + script.string()), 2);
    EXPECT_EQ(Wattway("--headless --script " + (folder / "missing.json").string()), 2);
    EXPECT_EQ(Wattway("--headless --frames 1 --screenshot " + (folder / "no/such/folder/shot.png").string()), 1);
}

}  // namespace
