// The rating dialog: when it may show, what each answer opens and records, the input lock, and the
// links it opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/scene_setup.h"
#include "engine/core/scene.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/wall_clock.h"
#include "game/framework/store/rate_dialog.h"
#include "game/framework/store/rate_manager.h"
#include "game/persistence/encrypted_prefs.h"
#include "tests/game/persistence/storage_fixture.h"

namespace {

using namespace VedazEvarav::Store;

// A clock the test moves by hand.
class HandClock final : public engine::WallClock {
public:
    double NowUnixSeconds() const override { return now; }
    engine::LocalZone Zone() const override { return engine::LocalZone::TzOrUtc; }
    // Time stands still unless a test changes this field; running frames does not move it.
    double now = engine::VirtualClock::kDefaultStart;
};

class Rating : public wattway_test::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        Open();
    }
    void TearDown() override {
        RateManager::Instance().Disconnect();
        scene.reset();
        RateManager::ResetForTests();
        SaveFolderTest::TearDown();
    }
    // Builds the manager and the scene anew on the same saves. Tests that write or delete the
    // stored record call it afterwards, so that the new manager starts from that record.
    void Open() {
        RateManager::Instance().Disconnect();
        scene.reset();
        RateManager::ResetForTests();
        OpenStore();
        scene = std::make_unique<engine::Scene>(1);
        app::AddEngineSystems(*scene);
        RateManager::Instance().Connect(*scene);
    }
    RateManager& M() { return RateManager::Instance(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->RunFrame();
    }
    // The dialog goes away within a frame of being answered, so a test must not use the returned
    // reference after that.
    RateDialog& Shown() {
        EXPECT_TRUE(M().ShowRateDialog());
        RateDialog* d = M().LiveDialog();
        EXPECT_NE(d, nullptr);
        return *d;
    }
    void Record(RateState state, double hoursAgo) {
        RateData d;
        d.State = state;
        // The age is taken off in seconds (11.9 hours are 42840) and converted in the zone that
        // HandClock reports, so writing and reading the date agree.
        const engine::LocalDateTime t = engine::ToLocal(clock.now - hoursAgo * 3600.0, engine::LocalZone::TzOrUtc);
        d.changedStateDateTime = RateData::Format(t.year, t.month, t.day, t.hour, t.minute, t.second);
        VedazEvarav::IOUtility::EncryptedPrefs::SaveEncryptedObject(RateManager::RateDataKey, d);
        Open();
    }

    HandClock clock;
    // Members are built in the order they are declared and destroyed in reverse, so the clock
    // exists before it is installed and outlives the installation. The same holds for the link
    // recorder below.
    engine::WallClock::Installation clockInstalled{clock};
    engine::RecordingUrlOpener urls;
    engine::UrlOpener::Installation urlsInstalled{urls};
    std::unique_ptr<engine::Scene> scene;
};

TEST_F(Rating, TheGateFollowsTheLastAnswerAndItsAge) {
    struct Case {
        const char* name;
        std::optional<RateState> state;  // none: a fresh record
        double hoursAgo;
        bool shows;
    };
    // The ages lie on both sides of the limits of 12 hours and 365 days. The 0.01 hours added are
    // 36 seconds, enough to be past the limit. A rating has no limit: even 5000 days later the
    // dialog stays away.
    const Case cases[] = {
        {"fresh", std::nullopt, 0, true},
        {"postponed 11 h ago", RateState::Unrated, 11.9, false},
        {"postponed 12 h ago", RateState::Unrated, 12.01, true},
        {"refused 364 days ago", RateState::Refusal, 364 * 24, false},
        {"refused 365 days ago", RateState::Refusal, 365 * 24 + 0.01, true},
        {"rated long ago", RateState::Rated, 5000 * 24, false},
    };
    for (const Case& c : cases) {
        if (c.state) Record(*c.state, c.hoursAgo);
        else {
            // Deleting the record makes this case independent of its place in the table.
            VedazEvarav::IOUtility::EncryptedPrefs::DeleteEncryptedKey(RateManager::RateDataKey);
            Open();
        }
        EXPECT_EQ(M().ShowRateDialog(), c.shows) << c.name;
    }
    VedazEvarav::IOUtility::EncryptedPrefs::SaveEncryptedString(RateManager::RateDataKey, R"({"State":0,"changedStateDateTime":"not a date"})");
    Open();
    EXPECT_TRUE(M().ShowRateDialog()) << "a date that does not parse counts as long ago";
}

TEST_F(Rating, FourOrFiveStarsOpenTheStorePageAndFewerTheFeedbackMail) {
    for (int score = 1; score <= 5; ++score) {
        // Each round leaves a Rated record behind, which would keep the dialog from showing in the
        // next, so the record is deleted first.
        VedazEvarav::IOUtility::EncryptedPrefs::DeleteEncryptedKey(RateManager::RateDataKey);
        Open();
        RateDialog& dialog = Shown();
        Frames(40);  // past the input lock
        // Stars are counted from 0 and scores from 1: a score of 4 is star 3.
        dialog.OnStarDown(score - 1);
        dialog.OnStarUp(score - 1);
        ASSERT_FALSE(urls.OpenedUrls().empty());
        // The recorder belongs to the fixture and keeps its list across Open, so the last entry is
        // the one from this round.
        const std::string url = urls.OpenedUrls().back().url;
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // beginning of the link.
        if (score > 3) EXPECT_EQ(url.rfind("market://details?id=", 0), 0u) << score << ": " << url;
        else EXPECT_EQ(url.rfind("mailto:", 0), 0u) << score << ": " << url;
        EXPECT_EQ(M().Data().State, RateState::Rated);
        EXPECT_EQ(M().RateScore(), score);
        Frames(1);
        EXPECT_EQ(M().LiveDialog(), nullptr) << "the dialog goes after the answer";
        EXPECT_FALSE(M().ShowRateDialog()) << "never again once rated";
    }
}

TEST_F(Rating, APressInTheFirstHalfSecondRatesNothingEvenWhenReleasedLater) {
    RateDialog& dialog = Shown();
    Frames(10);
    dialog.OnStarDown(4);  // locked: not counted
    Frames(40);
    // By now the lock is over, but a release counts only after a press that was counted.
    dialog.OnStarUp(4);
    EXPECT_TRUE(urls.OpenedUrls().empty());
    EXPECT_EQ(M().Data().State, RateState::Unrated);
    EXPECT_EQ(M().CountToShow(), 0);
    EXPECT_EQ(M().LiveDialog(), &dialog) << "the dialog waits for a real answer";
    // A slide from the first star to the fourth rates four.
    dialog.OnStarDown(0);
    dialog.OnStarEnter(3);
    // The release names the star where the press began, while the score comes from the last star
    // entered: star 3 gives 4.
    dialog.OnStarUp(0);
    EXPECT_EQ(M().RateScore(), 4);
}

TEST_F(Rating, LaterPostponesWithoutAScore) {
    RateDialog& dialog = Shown();
    Frames(40);
    dialog.PostponeToRate();
    // Unrated is also the state of a record without an answer, so it is the stored date that holds
    // the dialog back for 12 hours.
    EXPECT_EQ(M().Data().State, RateState::Unrated);
    EXPECT_EQ(M().RateScore(), 0);
    EXPECT_EQ(M().CountToShow(), 1);
    EXPECT_TRUE(urls.OpenedUrls().empty());
    EXPECT_FALSE(M().ShowRateDialog()) << "not again within 12 hours";
    // Goes to 43201 seconds, one past the limit.
    clock.now += 12 * 3600 + 1;
    EXPECT_TRUE(M().ShowRateDialog());
}

TEST_F(Rating, TheMailsSubjectAndBodyArePercentEncoded) {
    const std::string url = M().MailUrl("Wattway(1.0) Feedback", "Please tell us what you didn't like: &?=#");
    // The text is cut at the first question mark, where the query begins; the one in the body is
    // encoded as %3F. The ampersand and equals sign must be encoded too, or the mail program would
    // take them for the start of another field.
    EXPECT_EQ(url.substr(url.find('?')), "?subject=Wattway%281.0%29%20Feedback&body=Please%20tell%20us%20what%20you%20didn%27t%20like%3A%20%26%3F%3D%23");
    // Letters, digits and the signs - _ . ~ stay as they are. Other text is encoded byte by byte
    // in UTF-8, so é becomes two groups, and a space becomes %20, not a plus sign.
    EXPECT_EQ(engine::PercentEncode("a-b_c.d~e é"), "a-b_c.d~e%20%C3%A9");
}

}  // namespace
