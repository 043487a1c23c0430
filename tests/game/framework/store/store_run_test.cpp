// Remove-ads bought from the title's offer in the game's own runs: the banner on screen goes at
// once, interstitials stop, and a later run neither loads them nor makes the offer again.
// The rating dialog as the game offers it: over the title of the level that asks, answered for good.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/game_run.h"

namespace {

// Works by launching the game as a separate headless process. All launches of a test share one
// data folder, so what a purchase or a rating saved is found again by the next Run.
class StoreRun : public wattway_test::GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        std::ifstream in(std::string(WATTWAY_SOURCE_DIR) + "/content/settings/remote_config.json");
        nlohmann::json config = nlohmann::json::parse(in);
        // Set over the shipped settings, so the offer can be made whatever the shipped file says,
        // while the other settings stay as shipped.
        config["can_suggest_no_ads"] = true;
        std::ofstream(folder / "remote.json") << config.dump();
    }
    nlohmann::json Run(const std::string& script, int frames, const std::string& extra = "") {
        std::ofstream(folder / "script.json") << script;
        // A wrong exit code does not end the test here. It is reported with the process's error
        // output, and the state file is still read.
        EXPECT_EQ(Wattway("--headless --data-dir " + (folder / "data").string() + " --remote-config " + (folder / "remote.json").string() +
                          " --script " + (folder / "script.json").string() + " --frames " + std::to_string(frames) + " --state " +
                          (folder / "state.json").string() + " " + extra),
                  0)
            << errors;
        // Exceptions are off for this parse, so a missing or broken state file gives a discarded
        // value instead of throwing here.
        std::ifstream in(folder / "state.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    static bool Offered(const nlohmann::json& s) {
        for (const auto& b : s["panels"]["buttons"]) {
            if (b["path"] == "UI/TitlePanel/Content/SuggestNoAds/Buy") return true;
        }
        return false;
    }
};

TEST_F(StoreRun, RemoveAdsFromTheTitleStopsTheBannerAndInterstitialsForGood) {
    Run("[]", 10);  // the first open makes no offer
    const std::string buy = R"([{"frame": 1000, "press": "UI/TitlePanel/Content/SuggestNoAds/Buy"}, {"wait": "frames:30"}])";
    // The outcome is set 20 frames before the press at 1000, and the 30-frame wait ends at 1030,
    // the length of the run.
    nlohmann::json s = Run(R"([{"frame": 980, "store": "outcome=cancel"}, {"frame": 1000, "press": "UI/TitlePanel/Content/SuggestNoAds/Buy"}, {"wait": "frames:30"}])", 1030);
    EXPECT_TRUE(s["ads"]["bannerShown"]) << "a cancelled purchase changes nothing";
    EXPECT_TRUE(s["purchases"]["owned"].empty());
    EXPECT_TRUE(Offered(s));

    s = Run(buy, 1030);
    EXPECT_EQ(s["purchases"]["owned"], nlohmann::json::array({"com.sparkwellgo.removeads"}));
    EXPECT_FALSE(s["ads"]["bannerShown"]) << "the banner on screen goes at once";
    EXPECT_FALSE(Offered(s));

    // Nothing is pressed here, so what the checks see comes from the save. A count of 0 requests
    // shows that interstitials were not even asked for.
    s = Run("[]", 1000);
    EXPECT_FALSE(s["ads"]["bannerShown"]);
    EXPECT_FALSE(s["ads"]["interstitialLoaded"]);
    EXPECT_EQ(s["ads"]["counts"]["requested"], 0);
    EXPECT_FALSE(Offered(s)) << "kept after a restart";
}

TEST_F(StoreRun, ABadStoreSettingStopsTheRunNamingIt) {
    EXPECT_EQ(Wattway("--headless --frames 1 --store outcome=maybe"), 2);
    EXPECT_NE(errors.find("--store"), std::string::npos) << errors;
    EXPECT_NE(errors.find("outcome=maybe"), std::string::npos) << errors;
}

TEST_F(StoreRun, TheRatingDialogComesAsLevel14StartsAndFiveStarsOpenTheStorePageForGood) {
    const std::string start = R"([{"frame": 5, "tap": [540, 150]}, {"wait": "frames:30"}])";
    // The same tap starts the level in the third run below, so staying in Ready is the dialog's
    // doing and not a tap that missed.
    nlohmann::json s = Run(start, 60, "--level 14");
    EXPECT_EQ(s["game"]["state"], "Ready") << "the dialog over the title takes the tap";
    EXPECT_TRUE(s["urls"].empty());

    s = Run(R"([{"frame": 40, "press": "RateDialog/Background/Dialog/Stars/Star4"}, {"wait": "frames:10"}])", 60, "--level 14");
    // Must stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(s["urls"].size(), 1u);
    EXPECT_EQ(s["urls"][0]["url"], "market://details?id=com.sparkwellgo.wattway");

    s = Run(start, 60, "--level 14");
    EXPECT_EQ(s["game"]["state"], "InGame") << "rated: never asked again";
    EXPECT_TRUE(s["urls"].empty());
}

}  // namespace
