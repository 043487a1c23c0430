// The interface gallery drawn headless in each language, compared with the committed pictures in
// tests/screens/reference. After a deliberate change of the interface's look, regenerate them with
//   WATTWAY_UPDATE_SCREENSHOTS=1 ctest -R GalleryScreenshot
// and look at the new pictures before committing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image_file.h"

namespace {

struct Difference {
    double meanAbs = 0;           // per channel, 0..255
    double fractionChanged = 0;   // pixels with a channel off by more than 48
};

Difference Compare(const engine::PixelImage& a, const engine::PixelImage& b) {
    Difference d;
    std::size_t changed = 0;
    double sum = 0;
    const std::size_t pixels = a.rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff = std::abs(static_cast<int>(a.rgba[i * 4 + c]) - static_cast<int>(b.rgba[i * 4 + c]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        if (worst > 48) ++changed;
    }
    d.meanAbs = sum / static_cast<double>(pixels * 3);
    d.fractionChanged = static_cast<double>(changed) / static_cast<double>(pixels);
    return d;
}

// `tag` keeps the files of tests that run at the same time apart.
std::filesystem::path Shoot(const std::string& lang, const std::string& tag) {
    const auto out = std::filesystem::path(testing::TempDir()) / ("ui_gallery_" + tag + "_" + lang + ".png");
    std::filesystem::remove(out);
    const std::string cmd = std::string("\"") + WATTWAY_BINARY + "\" --headless --ui-gallery --frames 2 --lang " + lang +
                            " --content \"" + WATTWAY_SOURCE_DIR + "/content\" --screenshot \"" + out.string() + "\" > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return out;
}

class GalleryScreenshot : public testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(GalleryScreenshot, MatchesTheCommittedPictureWithinTolerance) {
    const std::string lang = GetParam();
    const auto shot = Shoot(lang, "match");
    const auto reference = std::filesystem::path(WATTWAY_SOURCE_DIR) / "tests/screens/reference" / ("ui_gallery_" + lang + ".png");
    if (std::getenv("WATTWAY_UPDATE_SCREENSHOTS")) {
        std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote " << reference;
    }
    const auto got = engine::ReadImage(shot);
    ASSERT_TRUE(got) << "no screenshot at " << shot;
    const auto want = engine::ReadImage(reference);
    ASSERT_TRUE(want) << "no reference picture at " << reference;
    ASSERT_EQ(got->width, want->width);
    ASSERT_EQ(got->height, want->height);
    const Difference d = Compare(*got, *want);
    EXPECT_LT(d.meanAbs, 1.5) << lang;
    EXPECT_LT(d.fractionChanged, 0.005) << lang;
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryScreenshot, testing::Values("en", "ja", "zh-Hans"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param) == "zh-Hans" ? std::string("zhHans") : std::string(p.param); });

TEST(GalleryScreenshot, TheThreeLanguagesLookDifferent) {
    // Catches a language switch that does nothing: the tolerance above must not hide it.
    const auto en = engine::ReadImage(Shoot("en", "differ"));
    const auto ja = engine::ReadImage(Shoot("ja", "differ"));
    const auto zh = engine::ReadImage(Shoot("zh-Hans", "differ"));
    ASSERT_TRUE(en && ja && zh);
    EXPECT_GT(Compare(*en, *ja).fractionChanged, 0.005);
    EXPECT_GT(Compare(*ja, *zh).fractionChanged, 0.005);
}
