// The interface gallery drawn headless in each language, compared with the committed pictures in
// tests/game/screens/reference. After a deliberate change of the interface's look, regenerate them with
//   WATTWAY_UPDATE_SCREENSHOTS=1 ctest -R GalleryScreenshot
// and look at the new pictures before committing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image_file.h"
#include "tests/support/game_run.h"
#include "tests/support/picture_difference.h"

namespace {

using wattway_test::ComparePictures;

// Each test draws into its own fresh folder (GameRunTest), so tests running at once stay apart.
class GalleryScreenshot : public wattway_test::GameRunTest, public testing::WithParamInterface<const char*> {
protected:
    std::filesystem::path Shoot(const std::string& lang) {
        const auto out = folder / ("ui_gallery_" + lang + ".png");
        EXPECT_EQ(Wattway("--headless --ui-gallery --frames 2 --lang " + lang + " --content \"" + WATTWAY_SOURCE_DIR +
                          "/content\" --screenshot \"" + out.string() + "\""),
                  0)
            << errors;
        return out;
    }
};

}  // namespace

TEST_P(GalleryScreenshot, MatchesTheCommittedPictureWithinTolerance) {
    const std::string lang = GetParam();
    const auto shot = Shoot(lang);
    const auto reference = std::filesystem::path(WATTWAY_SOURCE_DIR) / "tests/game/screens/reference" / ("ui_gallery_" + lang + ".png");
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
    const auto d = ComparePictures(*got, *want);
    EXPECT_LT(d.meanAbs, 1.5) << lang;
    EXPECT_LT(d.fractionChanged, 0.005) << lang;
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryScreenshot, testing::Values("en", "ja", "zh-Hans"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param) == "zh-Hans" ? std::string("zhHans") : std::string(p.param); });

using GalleryLanguages = GalleryScreenshot;

TEST_F(GalleryLanguages, TheThreeLanguagesLookDifferent) {
    // Catches a language switch that does nothing: the tolerance above must not hide it.
    const auto en = engine::ReadImage(Shoot("en"));
    const auto ja = engine::ReadImage(Shoot("ja"));
    const auto zh = engine::ReadImage(Shoot("zh-Hans"));
    ASSERT_TRUE(en && ja && zh);
    EXPECT_GT(ComparePictures(*en, *ja).fractionChanged, 0.005);
    EXPECT_GT(ComparePictures(*ja, *zh).fractionChanged, 0.005);
}
