// The promotion card in the game's own runs: after a clear from level 8 on, the stage-clear screen
// shows the next app's clip, its impression goes by HTTP GET to the app's tracking link (a server
// on this machine here) and a tap opens its click link; a failed impression is only logged.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/game_run.h"
#include "tests/support/loopback_server.h"

namespace {

// Scene path of the card's button, in the form the script's press step takes. It follows the
// hierarchy of the stage-clear panel, so renaming or moving an object on the way breaks the tap.
constexpr const char* kCard = "UI/StageClearPanel/Content/CrossPromotionAdPlayer/SafeArea/CrossPromotionAdButton";

class PromotionRun : public wattway_test::GameRunTest {
protected:
    // The solver's play of level 8 (the last stage of the second level) up to its clear.
    nlohmann::json PlayToTheClearScreen(const nlohmann::json& after, const std::string& extra) {
        // The first run only solves the level. It prints its play as a JSON list of steps, which
        // the second run below replays with the test's own steps added.
        EXPECT_EQ(Wattway("--solve --level 8"), 0) << errors;
        // The false turns exceptions off, so output that is not JSON gives a discarded value here
        // instead of a throw.
        nlohmann::json solved = nlohmann::json::parse(output, nullptr, false);
        nlohmann::json script = nlohmann::json::array();
        // Copies the solver's steps up to and including its first wait for "clear" and drops the
        // rest, so that the steps in after start on the clear screen. Steps without a "wait" key
        // read as an empty string and are simply copied.
        for (const auto& step : solved) {
            script.push_back(step);
            if (step.value("wait", "") == "clear") break;
        }
        for (const auto& step : after) script.push_back(step);
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the game opens it.
        std::ofstream(folder / "script.json") << script.dump();
        EXPECT_EQ(Wattway("--headless --level 8 --data-dir " + (folder / "data").string() + " --script " + (folder / "script.json").string() +
                          " --state " + (folder / "state.json").string() + " " + extra),
                  0)
            << errors;
        std::ifstream in(folder / "state.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Looks for the fragment anywhere in a log line. The state is const, so "log" must be present:
    // the const operator[] of nlohmann::json does not add a missing key.
    static bool HasLog(const nlohmann::json& state, const std::string& fragment) {
        for (const auto& line : state["log"]) {
            if (line["text"].get<std::string>().find(fragment) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(PromotionRun, TheClearScreenShowsAnAppSendsItsImpressionAndOpensItsLinkOnATap) {
    wattway_test::LoopbackServer server;
    server.SetReply({200, "ok"});
    // Both links already have a query, so the parameters the game appends must be joined with &
    // and not with a second ?. The expected path and url below check this.
    const nlohmann::json app = {{"AppTitleText", "Rocket Hop"},
                                {"AppIdentifier", "com.sparkwellgo.rockethop"},
                                {"VideoClip", "rockethop"},
                                {"TrackingType", "PlatformLinks"},
                                {"AndroidClickLink", "market://details?id=com.sparkwellgo.rockethop"},
                                {"AndroidImpressionLink", server.Url("/impression?from=wattway")}};
    // The inner braces make a list of one app, so the file reads {"settings": [{...}]}.
    std::ofstream(folder / "apps.json") << nlohmann::json{{"settings", {app}}}.dump();
    // The press comes 330 frames after the clear, 5.5 s at 60 frames a second. The last 30 frames
    // leave time for the tap to be handled before the state is written.
    const nlohmann::json after = {{{"wait", "frames:330"}}, {{"press", kCard}}, {{"wait", "frames:30"}}};
    const nlohmann::json s = PlayToTheClearScreen(after, "--crosspromotion " + (folder / "apps.json").string());

    const nlohmann::json& promotion = s["crossPromotion"];
    ASSERT_EQ(promotion["shown"].size(), 1u) << promotion.dump();
    EXPECT_EQ(promotion["shown"][0]["app"], "com.sparkwellgo.rockethop");
    // The identifier is made up during the run, so it is read from the state and put into both
    // expected links.
    const std::string id = promotion["advertisingId"];
    EXPECT_FALSE(id.empty()) << "the simulated network answers the identifier";
    // The impression and the click both carry the identifier, yet it is asked for once.
    EXPECT_EQ(promotion["advertisingIdRequests"], 1);
    ASSERT_EQ(promotion["impressions"].size(), 1u);
    EXPECT_EQ(promotion["impressions"][0]["outcome"], "received 200");
    EXPECT_EQ(server.Requests(), 1);
    // The comparison is exact, so the order of the added parameters counts too. bundle_id is this
    // game's own, not that of the app shown.
    EXPECT_EQ(server.LastPath(), "/impression?from=wattway&advertising_id=" + id + "&bundle_id=com.sparkwellgo.wattway&platform=android");
    EXPECT_TRUE(HasLog(s, "Received: ok"));
    EXPECT_TRUE(HasLog(s, "ad_crosspromotion_start, app_identifier=com.sparkwellgo.rockethop, ad_file_name=rockethop"));

    ASSERT_EQ(s["urls"].size(), 1u) << s["urls"].dump();
    EXPECT_EQ(s["urls"][0]["url"], "market://details?id=com.sparkwellgo.rockethop&advertising_id=" + id +
                                       "&bundle_id=com.sparkwellgo.wattway&platform=android");
    EXPECT_TRUE(HasLog(s, "ad_crosspromotion_click, app_identifier=com.sparkwellgo.rockethop"));
}

TEST_F(PromotionRun, AnImpressionThatFailsIsOnlyLogged) {
    wattway_test::RefusingPort refusing;
    // This tracking type takes its impression link from another key than the first test's. No
    // click link is given because the script never taps.
    const nlohmann::json app = {{"AppTitleText", "Stack Sushi"},          {"AppIdentifier", "com.sparkwellgo.stacksushi"},
                                {"VideoClip", "stacksushi"},              {"TrackingType", "AttributionLinks"},
                                {"AttributionImpressionLink", refusing.Url()}};
    std::ofstream(folder / "apps.json") << nlohmann::json{{"settings", {app}}}.dump();
    const nlohmann::json s = PlayToTheClearScreen({{{"wait", "frames:330"}}}, "--crosspromotion " + (folder / "apps.json").string());
    // A failed attempt still gets its entry, with the reason in its outcome.
    ASSERT_EQ(s["crossPromotion"]["impressions"].size(), 1u);
    EXPECT_NE(s["crossPromotion"]["impressions"][0]["outcome"].get<std::string>().find("Failed"), std::string::npos);
    EXPECT_TRUE(HasLog(s, "Error While Sending: "));
    EXPECT_EQ(s["game"]["state"], "StageClear") << "the screen goes on waiting for the player";
}

}  // namespace
