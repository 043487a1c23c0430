// The promotion card: its clip prepared and played in real time, given up (and the card hidden)
// when it cannot be prepared, the tap that opens the completed click link, and no app at all.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/video_player.h"
#include "engine/render/image_file.h"
#include "game/framework/crosspromotion/ui_video_player.h"
#include "game/screens/ugui_button.h"
#include "game/screens/ugui_text.h"
#include "tests/game/framework/crosspromotion/promotion_fixture.h"

namespace {

using namespace promotion_test;

// Reaches the card's parts by their paths and uses the results directly, so the paths here must
// follow the hierarchy that the card builds.
class PromotionCard : public PromotionScene {
protected:
    engine::GameObject& View(CrossPromotionAdPlayer& card) {
        return *card.GetGameObject().FindChild("SafeArea/CrossPromotionAdButton/Middle/CrossPromotionAd");
    }
    engine::ClipPlayer& Clip(CrossPromotionAdPlayer& card) { return *View(card).GetComponent<engine::ClipPlayer>(); }
    QuillonUtilities::UGUIButton& Button(CrossPromotionAdPlayer& card) {
        return *card.GetGameObject().FindChild("SafeArea/CrossPromotionAdButton")->GetComponent<QuillonUtilities::UGUIButton>();
    }
};

TEST_F(PromotionCard, AClipThatIsNeverPreparedHidesTheCardAfterTheTimeOut) {
    // Both links are filled in, so the missing impression below is due to the clip and not to an
    // empty link.
    Open({App("com.a", "nosuchclip", "https://c.example/x", "https://i.example/x")});
    CrossPromotionAdPlayer& card = Card();
    card.Play();
    EXPECT_TRUE(card.IsShown());
    // The limit is in seconds and the scene runs 60 frames a second. It is read from the manager,
    // so the test follows a change of the limit.
    const int timeout = static_cast<int>(M().PrepareTimeout() * 60);
    // Stops half a second short of the limit; the 60 frames after it end half a second past it.
    Frames(timeout - 30);
    EXPECT_TRUE(card.IsShown()) << "still waiting for the clip";
    Frames(60);
    EXPECT_FALSE(card.IsShown()) << "given up after the time-out";
    EXPECT_TRUE(engine::Log::Contains("clip nosuchclip was not prepared within"));
    EXPECT_TRUE(M().ShownClips().empty());
    EXPECT_TRUE(M().Impressions().empty()) << "no impression for a clip that never played";
    EXPECT_TRUE(card.GetGameObject().ActiveSelf()) << "hidden, not deactivated";
}

TEST_F(PromotionCard, APreparedClipPlaysInRealTimeAndReportsItsStartOnce) {
    Open({App("com.a", "rockethop", "")});
    CrossPromotionAdPlayer& card = Card();
    card.Play();
    engine::Image& picture = *View(card).GetComponent<engine::Image>();
    Frames(1);
    EXPECT_FALSE(picture.Enabled()) << "no white box before the clip's first picture";
    Frames(11);  // prepared on the next update, seen at the next 0.1 s poll
    ASSERT_EQ(M().ShownClips().size(), 1u);
    EXPECT_TRUE(picture.Enabled());
    EXPECT_EQ(M().ShownClips()[0].app, "com.a");
    engine::ClipPlayer& clip = Clip(card);
    ASSERT_TRUE(clip.IsPrepared());
    ASSERT_NE(clip.Texture(), nullptr);
    EXPECT_EQ(clip.Texture()->Width(), 320);
    // The clip may already have moved on while the card was polling, so the later positions are
    // counted from here and not from 0.
    const int start = clip.FrameIndex();
    Frames(60);
    // 60 frames are one second. From picture 5, say, the clip moves 12 on to 17.
    EXPECT_EQ(clip.FrameIndex(), (start + 12) % 24) << "12 frames a second";
    Frames(120);
    // Three seconds make 36 pictures in all, and the clip has 24: from 5 that is 41, which wraps
    // to 17 again.
    EXPECT_EQ(clip.FrameIndex(), (start + 36) % 24) << "and round again";
    // Going round again is still the same showing, so it is not counted a second time.
    EXPECT_EQ(M().ShownClips().size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("cross-promotion-ad for Title of com.a shown"));

    // An empty click link: the card shows, a tap does nothing.
    Button(card).OnClick();
    // Gives a tap time to take effect, so that the empty list means that nothing was opened and
    // not that it was read too soon.
    Frames(30);
    EXPECT_TRUE(urls.OpenedUrls().empty());
    EXPECT_EQ(card.ClickLink(), "");
}

TEST_F(PromotionCard, ATapOpensTheClickLinkOfTheAppOnTheCardCompleted) {
    // One link has a query and the other has none, so the expected address differs by app: the
    // values follow "&" for com.a and "?" for com.b.
    Open({App("com.a", "rockethop", "https://c.example/a?x=1"), App("com.b", "stacksushi", "https://c.example/b")});
    CrossPromotionAdPlayer& card = Card();
    card.Play();
    // Copied as text, because the next Play puts another app on the card.
    const std::string first = card.Current()->AppIdentifier;
    card.Play();  // the next app: the listener of the first is gone
    const std::string second = card.Current()->AppIdentifier;
    EXPECT_NE(first, second);
    Frames(12);
    Button(card).OnClick();
    Frames(30);
    // Had both listeners stayed on the button, this one tap would have opened two addresses.
    ASSERT_EQ(urls.OpenedUrls().size(), 1u);
    // The mediation is never made ready in this test, so no identifier arrives and its value stays
    // empty. Which app comes second depends on the seeded start, so both are allowed for.
    const std::string expected = second == "com.a" ? "https://c.example/a?x=1&advertising_id=&bundle_id=com.sparkwellgo.wattway&platform=android"
                                                   : "https://c.example/b?advertising_id=&bundle_id=com.sparkwellgo.wattway&platform=android";
    EXPECT_EQ(urls.OpenedUrls()[0].url, expected);
    auto* title = card.GetGameObject().FindChild("SafeArea/CrossPromotionAdButton/Bottom/TitleLabel")->GetComponent<QuillonUtilities::AbstractUGUIText>();
    EXPECT_EQ(title->GetText(), "Title of " + second);
}

TEST_F(PromotionCard, WithoutRequestsNothingIsSentOpenedOrCountedButTheLinksAreLogged) {
    // The last argument turns requests off, while both links are filled in and would otherwise be
    // used.
    Open({App("com.a", "rockethop", "https://c.example/a", "https://i.example/a")}, 1, false);
    CrossPromotionAdPlayer& card = Card();
    card.Play();
    Frames(12);
    EXPECT_EQ(M().ShownClips().size(), 1u) << "the clip plays";
    EXPECT_TRUE(M().Impressions().empty());
    // The logged link already carries its parameters, so it was completed before the request was
    // skipped.
    EXPECT_TRUE(engine::Log::Contains("skipped sending request for https://i.example/a?advertising_id="));
    Button(card).OnClick();
    Frames(30);
    EXPECT_TRUE(urls.OpenedUrls().empty());
    EXPECT_TRUE(engine::Log::Contains("skipped sending request for https://c.example/a?advertising_id="));
    // The captured log was cleared in SetUp, so an entry left by an earlier test cannot upset this
    // check.
    EXPECT_FALSE(engine::Log::Contains("ad_crosspromotion_"));
}

TEST_F(PromotionCard, NoAppToPromoteHidesTheCardWithAWarning) {
    Open({App("com.sparkwellgo.wattway")});
    CrossPromotionAdPlayer& card = Card();
    card.Play();
    // No frame has run since Play, so the card has to hide within the call itself and not on a
    // later update.
    EXPECT_FALSE(card.IsShown());
    EXPECT_TRUE(engine::Log::Contains("no cross-promotion-ad available"));
}

TEST(PromotionClipFile, AClipThatCannotBeUsedIsRefusedNamingTheFileAndTheEntry) {
    const std::filesystem::path dir = *engine::MakeTemporaryFolder("wattway-clip-");
    // Two by six pixels of four bytes, 48 in all. The sheet holds three 2x2 pictures one above the
    // other, so 3 frames fit while 4 would need a height of 8.
    engine::PixelImage sheet{2, 6, std::vector<std::uint8_t>(2 * 6 * 4, 255)};
    ASSERT_TRUE(engine::WritePng(dir / "c.png", sheet));
    struct Case {
        const char* what;
        std::string json;  // empty: no description file
        std::string error;
    };
    // One sheet serves all the rows and only the description changes. An empty `error` marks the
    // row that must load. The row with a height of 2000 does not fit the sheet either, yet it must
    // be refused for its range.
    const Case cases[] = {
        {"fits", R"({"width": 2, "height": 2, "frameCount": 3, "frameRate": 4})", ""},
        {"missing", "", "no such clip"},
        {"not JSON", "{", "not valid JSON"},
        {"no size", R"({"height": 2, "frameCount": 3})", "width must be a whole number"},
        {"too big", R"({"width": 2, "height": 2000, "frameCount": 3})", "height must be from 1 to 1024"},
        {"rate", R"({"width": 2, "height": 2, "frameCount": 3, "frameRate": 0})", "frameRate must be a number above 0"},
        {"sheet short", R"({"width": 2, "height": 2, "frameCount": 4})", "c.png: the sheet is 2x6, not 4 frames of 2x2"},
    };
    for (const Case& c : cases) {
        // Without this the row named "missing" would find the description left by the row before
        // it.
        std::filesystem::remove(dir / "c.json");
        if (!c.json.empty()) std::ofstream(dir / "c.json") << c.json;
        std::string error;
        const auto loaded = engine::LoadClipSheet({"c", dir / "c.json"}, error);
        if (c.error.empty()) {
            // Stops the test on failure, because the next line reads through the result.
            ASSERT_TRUE(loaded) << c.what << ": " << error;
            EXPECT_EQ(loaded->frameCount, 3);
        } else {
            EXPECT_FALSE(loaded) << c.what;
            // Matched as a part of the message, since the full text also names the folder, which
            // differs from run to run.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
            EXPECT_NE(error.find(dir.string()), std::string::npos) << c.what << ": " << error;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
