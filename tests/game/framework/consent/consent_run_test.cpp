// The consent flow in the game's own runs, over the simulated network whose consent dialog
// follows the region: the dialog, the adverts it lets start, and a second run that asks nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_run.h"

namespace {

// Starts the game program itself, so what one run passes to the next goes through the data folder.
class ConsentRun : public wattway_test::GameRunTest {
protected:
    // Overwrites the script, runs the game for the given frames and returns the state it wrote.
    // The data folder is the same for each call in a test, so a second call is a restart.
    nlohmann::json Run(const std::string& region, const std::string& script, int frames) {
        // The unnamed stream closes at the end of the statement, so the script is complete before
        // the game reads it.
        std::ofstream(folder / "script.json") << script;
        EXPECT_EQ(Wattway("--headless --region " + region + " --data-dir " + (folder / "data").string() + " --script " + (folder / "script.json").string() +
                          " --frames " + std::to_string(frames) + " --state " + (folder / "state.json").string()),
                  0)
            << errors;
        std::ifstream in(folder / "state.json");
        // With exceptions off, unreadable state gives a discarded value instead of throwing here.
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(ConsentRun, ASensitiveStartAsksOnceAndAcceptingStartsAdverts) {
    nlohmann::json s = Run("fr", R"([{"wait": "frames:100"}])", 100);
    // The script presses nothing, so the run ends with the question still open and no answer for
    // the next run to find.
    EXPECT_TRUE(s["consent"]["dialog"]["panel"]);
    EXPECT_FALSE(s["ads"]["initialized"]);
    EXPECT_FALSE(s["game"]["isInitialized"]) << "the A/B fetch waits for the answer";

    s = Run("fr",
            R"([{"frame": 20, "press": "ConsentDialog/Dialog/PrivacyPolicy Button"},
                {"frame": 40, "press": "ConsentDialog/Dialog/Accept Button"}, {"wait": "frames:150"}])",
            200);
    EXPECT_EQ(s["consent"]["consentToBrisk"], "True");
    EXPECT_TRUE(s["consent"]["decided"]);
    EXPECT_EQ(s["consent"]["checker"]["consent"], "Consented");
    EXPECT_TRUE(s["consent"]["sdkHasUserConsent"]);
    EXPECT_TRUE(s["ads"]["initialized"]);
    EXPECT_GT(s["ads"]["counts"]["requested"], 0);
    EXPECT_TRUE(s["game"]["isInitialized"]);
    // The one address comes from the press on the policy button at frame 20; accepting at frame 40
    // opens none.
    ASSERT_EQ(s["urls"].size(), 1u);
    EXPECT_EQ(s["urls"][0]["url"], "https://wattway.example/privacy");

    s = Run("fr", R"([{"wait": "frames:60"}])", 60);
    // This script has no press, so the decision can only come from the saves.
    EXPECT_FALSE(s["consent"]["dialog"]["panel"]) << "the choice survives the restart";
    EXPECT_TRUE(s["consent"]["decided"]);
    EXPECT_TRUE(s["ads"]["initialized"]);

    // The reset at frame 10 leaves the rest of the 60 frames for the panel to come back.
    s = Run("fr", R"([{"frame": 10, "consent": "reset"}, {"wait": "frames:40"}])", 60);
    EXPECT_TRUE(s["consent"]["dialog"]["panel"]) << "a reset asks again";
    EXPECT_FALSE(s["consent"]["decided"]);
}

TEST_F(ConsentRun, ElsewhereTheSpinnerShowsUntilTheNetworkHasStarted) {
    // Ten frames end the run while the network is still starting; the second run's 60 are enough
    // for it to finish.
    nlohmann::json s = Run("JP", R"([{"wait": "frames:10"}])", 10);
    EXPECT_TRUE(s["consent"]["dialog"]["indicator"]);
    EXPECT_FALSE(s["consent"]["dialog"]["panel"]);
    EXPECT_EQ(s["ads"]["network"]["consentDialog"], "doesNotApply");
    s = Run("JP", R"([{"wait": "frames:60"}])", 60);
    EXPECT_FALSE(s["consent"]["dialog"]["indicator"]);
    EXPECT_EQ(s["consent"]["sensitiveRegion"], "False");
    EXPECT_EQ(s["consent"]["checker"]["sensitivity"], "False");
    EXPECT_TRUE(s["consent"]["trackingAllowed"]);
    EXPECT_TRUE(s["ads"]["initialized"]);
}

}  // namespace
