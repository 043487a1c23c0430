/*
 * Checks the way from bytes to drawn text: UTF-8 decoding, finding a font for each character,
 * laying out lines, and building the quads. The layout tests call LayoutText directly with a
 * settings struct and a rectangle, while the last test goes through a Text component and the
 * interface system's draw lists. They share the fonts read by LoadFont. Layout settings hold a
 * plain pointer to the font, so the shared pointer has to stay alive as long as they are used.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// A failed load is recorded with its reason but does not stop the test; the null pointer is
// returned, so callers assert on it before use.
std::shared_ptr<Font> LoadFont(const char* file) {
    std::string error;
    auto f = Font::Load(std::string(WATTWAY_SOURCE_DIR) + "/content/fonts/" + file, &error);
    EXPECT_TRUE(f) << error;
    return f;
}

}  // namespace

TEST(Utf8, DecodesAndMarksBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE8\xA8\xAD"), (std::u32string{U'a', U'é', U'設'}));
    // Each broken byte gives its own U+FFFD: the lead byte E8 and the lone A8 make two, not one
    // for the whole cut sequence.
    EXPECT_EQ(DecodeUtf8("a\xE8\xA8"), (std::u32string{U'a', 0xFFFD, 0xFFFD}));  // cut short
    // C0 AF would decode to U+002F, a slash, in two bytes where one is enough, so both bytes are
    // refused.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));        // overlong
    std::string s = "設定";
    // Removes a whole character, here the three bytes of the last one, not a single byte.
    PopBackUtf8(s);
    EXPECT_EQ(s, "設");
}

TEST(Font, CommittedFontsLoadAndTheFallbackChainFindsWhatTheLatinFontLacks) {
    auto latin = LoadFont("NotoSans-Bold-subset.ttf");
    auto jp = LoadFont("NotoSansCJKjp-Bold-subset.otf");
    ASSERT_TRUE(latin && jp);
    EXPECT_TRUE(latin->HasGlyph(U'A'));
    EXPECT_FALSE(latin->HasGlyph(U'設'));
    EXPECT_EQ(latin->Resolve(U'設').font, nullptr);
    latin->SetFallbacks({jp});
    EXPECT_EQ(latin->Resolve(U'設').font, jp.get());
    EXPECT_EQ(latin->Resolve(U'A').font, latin.get());
    // A chain that loops back ends.
    jp->SetFallbacks({latin});
    // A Thai letter that neither font has makes the search go all the way round the loop.
    EXPECT_EQ(latin->Resolve(U'\u0E01').font, nullptr);
    // Undoes the loop; two objects that own each other through shared pointers would never be
    // freed.
    jp->SetFallbacks({});

    std::string error;
    EXPECT_FALSE(Font::FromBytes({1, 2, 3}, "junk.ttf", &error));
    EXPECT_NE(error.find("junk.ttf"), std::string::npos);
}

TEST(TextLayout, WrapsAtSpacesAndBetweenCjkCharactersAndAligns) {
    auto latin = LoadFont("NotoSans-Bold-subset.ttf");
    auto jp = LoadFont("NotoSansCJKjp-Bold-subset.otf");
    ASSERT_TRUE(latin && jp);
    TextSettings s{latin.get(), 40, TextAnchor::UpperLeft, true, 1.0f};
    const UiRect narrow{{0, 0}, {200, 400}};
    auto one = LayoutText("SPIN", s, narrow);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_TRUE(one.missing.empty());
    auto two = LayoutText("UNLOCK RANDOM", s, narrow);
    EXPECT_EQ(two.lineCount, 2);
    // "UNLOCK" fills glyphs 0 to 5, so the space at the break has no entry and index 6 is already
    // the R.
    EXPECT_EQ(two.glyphs[6].codePoint, U'R');  // the second line starts with the second word
    EXPECT_FLOAT_EQ(two.glyphs[6].pen.x, 0.0f);
    EXPECT_LE(two.preferredSize.x, 200.0f);

    TextSettings j{jp.get(), 40, TextAnchor::MiddleCenter, true, 1.0f};
    auto cjk = LayoutText("もう一度回すもう一度回す", j, narrow);  // no spaces: breaks between characters
    EXPECT_GE(cjk.lineCount, 3);
    // A full-width character is one em wide, 40 at this size. Five fit in 200, so twelve need
    // three lines; the half unit allows for rounding.
    for (const PlacedGlyph& g : cjk.glyphs) EXPECT_LE(g.pen.x + 40, 200.5f);

    // Alignment: centred text sits in the middle, right-aligned text ends at the right edge.
    const UiRect wide{{0, 0}, {1000, 100}};
    s.alignment = TextAnchor::MiddleCenter;
    auto centred = LayoutText("SKIP", s, wide);
    s.alignment = TextAnchor::LowerRight;
    auto right = LayoutText("SKIP", s, wide);
    EXPECT_NEAR(centred.glyphs[0].pen.x, (1000 - centred.preferredSize.x) / 2, 0.01f);
    EXPECT_NEAR(right.glyphs[0].pen.x, 1000 - right.preferredSize.x, 0.01f);
    // Y grows upward, so the lower alignment has the smaller pen y.
    EXPECT_LT(right.glyphs[0].pen.y, centred.glyphs[0].pen.y);

    // Explicit breaks, and no wrapping when it is off.
    s.wrap = false;
    EXPECT_EQ(LayoutText("UNLOCK RANDOM", s, narrow).lineCount, 1);
    EXPECT_EQ(LayoutText("A\nB", s, narrow).lineCount, 2);
}

TEST(TextLayout, ReportsCharactersNoFontOfTheChainHas) {
    auto latin = LoadFont("NotoSans-Bold-subset.ttf");
    ASSERT_TRUE(latin);
    TextSettings s{latin.get(), 40, TextAnchor::UpperLeft, true, 1.0f};
    auto r = LayoutText("OK 設定 設", s, UiRect{{0, 0}, {1000, 100}});
    // Each missing character is listed once, in the order first met, though 設 occurs twice in the
    // text.
    EXPECT_EQ(r.missing, (std::vector<char32_t>{U'設', U'定'}));
    EXPECT_EQ(r.glyphs.size(), 5u);  // drawn as the missing-glyph box
}

TEST(Text, DrawsOneQuadPerVisibleGlyphAndFourMoreEachForTheOutline) {
    UiFixture f;
    auto latin = LoadFont("NotoSans-Bold-subset.ttf");
    GameObject& o = CreateUiObject(f.scene, "Label", &f.root, {0.5f, 0.5f}, {0, 0}, {600, 100});
    auto& t = o.AddComponent<Text>();
    t.SetFont(latin);
    t.SetText("GET IT!");
    f.ui.Layout();
    f.ui.BuildDrawLists();
    auto batches = f.ui.Batches();
    ASSERT_EQ(batches.size(), 1u);
    // A quad is two triangles, six indices, so six visible glyphs give 36.
    EXPECT_EQ(batches[0].list->Indices().size(), 6u * 6u);  // six glyphs, the space draws nothing
    t.SetOutline(true);
    f.ui.BuildDrawLists();
    // With the outline each glyph has five quads, its own and four more: 5 * 6 * 6 = 180 indices.
    EXPECT_EQ(f.ui.Batches()[0].list->Indices().size(), 5u * 6u * 6u);
    EXPECT_FALSE(t.RaycastTarget());
}
