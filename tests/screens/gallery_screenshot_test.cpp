// The interface gallery drawn headless in each language, compared with the committed pictures in
// tests/screens/reference. After a deliberate change of the interface's look, regenerate them with
//   WATTWAY_UPDATE_SCREENSHOTS=1 ctest -R GalleryScreenshot
// and look at the new pictures before committing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

bool Load(const std::filesystem::path& file, Picture& out) {
    int n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &out.width, &out.height, &n, 3);
    if (!data) return false;
    out.rgb.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 3);
    stbi_image_free(data);
    return true;
}

struct Difference {
    double meanAbs = 0;           // per channel, 0..255
    double fractionChanged = 0;   // pixels with a channel off by more than 48
};

Difference Compare(const Picture& a, const Picture& b) {
    Difference d;
    std::size_t changed = 0;
    double sum = 0;
    const std::size_t pixels = a.rgb.size() / 3;
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff = std::abs(static_cast<int>(a.rgb[i * 3 + c]) - static_cast<int>(b.rgb[i * 3 + c]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        if (worst > 48) ++changed;
    }
    d.meanAbs = sum / static_cast<double>(a.rgb.size());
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
    Picture got, want;
    ASSERT_TRUE(Load(shot, got)) << "no screenshot at " << shot;
    ASSERT_TRUE(Load(reference, want)) << "no reference picture at " << reference;
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    const Difference d = Compare(got, want);
    EXPECT_LT(d.meanAbs, 1.5) << lang;
    EXPECT_LT(d.fractionChanged, 0.005) << lang;
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryScreenshot, testing::Values("en", "ja", "zh-Hans"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param) == "zh-Hans" ? std::string("zhHans") : std::string(p.param); });

TEST(GalleryScreenshot, TheThreeLanguagesLookDifferent) {
    // Catches a language switch that does nothing: the tolerance above must not hide it.
    Picture en, ja, zh;
    ASSERT_TRUE(Load(Shoot("en", "differ"), en));
    ASSERT_TRUE(Load(Shoot("ja", "differ"), ja));
    ASSERT_TRUE(Load(Shoot("zh-Hans", "differ"), zh));
    EXPECT_GT(Compare(en, ja).fractionChanged, 0.005);
    EXPECT_GT(Compare(ja, zh).fractionChanged, 0.005);
}
