// Each screen drawn headless in each language, compared with the committed pictures in
// tests/game/screens/panels/reference. After a deliberate change of a screen's look, regenerate them with
//   WATTWAY_UPDATE_SCREENSHOTS=1 ctest -R ScreenScreenshot
// and look at every new picture before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include <unistd.h>

#include "engine/render/image_file.h"
#include "tests/support/picture_difference.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    const char* screen;
    int level;
    int frames;
    const char* script;  // empty: none
    const char* prefs = "";  // empty: a fresh save; else the prefs.json the run starts with
};

// The title at level 5 (the skin button slid in), the in-game screen with its skip button in, a
// lost stage (the dryer's wet outlet), the stage-clear screen of the first level with its
// buttons up, the roulette and the skin window.
const Shot kShots[] = {
    {"title", 5, 180, ""},
    {"ingame", 5, 1320, R"([{"frame":5,"tap":[540,150]}])"},
    {"gameover", 16, 420,
     R"([{"frame":5,"tap":[540,150]},{"wait":"state:InGame","timeout":60},{"drag":"plug:1","to":"socket:0","frames":40},{"wait":"gameover","timeout":300}])"},
    {"stageclear", 4, 380,
     R"([{"wait":"frames:5"},{"tap":[540,150]},{"wait":"state:InGame","timeout":120},{"wait":"frames:5"},
         {"drag":"plug:0","frames":12,"rest":12,"to":"socket:2"},{"wait":"frames:8"},{"drag":"plug:2","frames":12,"rest":12,"to":"socket:1"},
         {"wait":"frames:8"},{"drag":"plug:1","frames":12,"rest":12,"to":"socket:0"},{"wait":"frames:8"},{"wait":"clear","timeout":120}])"},
    // The same clear with the gauge at 90: the roulette's free wheel, dropped in and waiting.
    {"roulette", 4, 660,
     R"([{"wait":"frames:5"},{"tap":[540,150]},{"wait":"state:InGame","timeout":120},{"wait":"frames:5"},
         {"drag":"plug:0","frames":12,"rest":12,"to":"socket:2"},{"wait":"frames:8"},{"drag":"plug:2","frames":12,"rest":12,"to":"socket:1"},
         {"wait":"frames:8"},{"drag":"plug:1","frames":12,"rest":12,"to":"socket:0"},{"wait":"frames:8"},{"wait":"clear","timeout":120}])",
     R"({"StageClearPoint":{"int":90},"IsFirstOpenGame":{"int":0}})"},
    // The skin window opened from the title with coins for a random unlock.
    {"skinwindow", 5, 220, R"([{"wait":"frames:120"},{"press":"UI/TitlePanel/Content/SkinButton0"},{"wait":"frames:60"}])",
     R"({"CoinNum":{"int":1500},"IsFirstOpenGame":{"int":0}})"},
};

using wattway_test::ComparePictures;

fs::path Take(const Shot& shot, const std::string& lang) {
    // The process id keeps apart the files of test runs that share the machine's temporary folder.
    const std::string name = std::string(shot.screen) + "_" + lang + "_" + std::to_string(::getpid());
    const fs::path out = fs::path(testing::TempDir()) / ("screen_" + name + ".png");
    fs::remove(out);
    std::string cmd = std::string("\"") + WATTWAY_BINARY + "\" --headless --lang " + lang + " --level " + std::to_string(shot.level) +
                      " --frames " + std::to_string(shot.frames) + " --content \"" + WATTWAY_SOURCE_DIR + "/content\" --screenshot \"" +
                      out.string() + "\"";
    if (*shot.prefs) {
        const fs::path data = fs::path(testing::TempDir()) / ("screen_" + name + "_data");
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << shot.prefs;
        cmd += " --data-dir \"" + data.string() + "\"";
    }
    if (*shot.script) {
        const fs::path script = fs::path(testing::TempDir()) / ("screen_" + name + ".json");
        std::ofstream(script) << shot.script;
        cmd += " --script \"" + script.string() + "\"";
    }
    EXPECT_EQ(std::system((cmd + " > /dev/null 2>&1").c_str()), 0) << cmd;
    return out;
}

class ScreenScreenshot : public testing::TestWithParam<std::tuple<int, const char*>> {};

}  // namespace

TEST_P(ScreenScreenshot, MatchesTheCommittedPictureWithinTolerance) {
    const Shot& shot = kShots[std::get<0>(GetParam())];
    const std::string lang = std::get<1>(GetParam());
    const fs::path taken = Take(shot, lang);
    const fs::path reference = fs::path(WATTWAY_SOURCE_DIR) / "tests/game/screens/panels/reference" / (std::string(shot.screen) + "_" + lang + ".png");
    if (std::getenv("WATTWAY_UPDATE_SCREENSHOTS")) {
        fs::copy_file(taken, reference, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote " << reference;
    }
    const auto got = engine::ReadImage(taken);
    ASSERT_TRUE(got) << "no screenshot at " << taken;
    const auto want = engine::ReadImage(reference);
    ASSERT_TRUE(want) << "no reference picture at " << reference;
    ASSERT_EQ(got->width, want->width);
    ASSERT_EQ(got->height, want->height);
    const auto d = ComparePictures(*got, *want);
    EXPECT_LT(d.meanAbs, 2.0) << shot.screen << " " << lang;
    EXPECT_LT(d.fractionChanged, 0.01) << shot.screen << " " << lang;
}

INSTANTIATE_TEST_SUITE_P(ScreensAndLanguages, ScreenScreenshot,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kShots))), testing::Values("en", "ja", "zh-Hans")),
                         [](const testing::TestParamInfo<std::tuple<int, const char*>>& p) {
                             std::string lang = std::get<1>(p.param);
                             std::erase(lang, '-');
                             return std::string(kShots[std::get<0>(p.param)].screen) + "_" + lang;
                         });
