// The promoted apps in turn from a seeded start, this app left out, and the advertising
// identifier: asked for once the mediation has started, one request at a time, until one answers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/framework/crosspromotion/promotion_fixture.h"

namespace {

using namespace promotion_test;

class PromotionManager : public PromotionScene {};

// Each call moves the manager on by one app, so the list shows the turn order and a second call
// continues where the first stopped. "none" stands for no app being available.
std::vector<std::string> Shown(CrossPromotionAdManager& m, int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        auto next = m.GetNextAvailableCrossPromotionAdSetting();
        ids.push_back(next ? next->AppIdentifier : "none");
    }
    return ids;
}

// Leaving this app out makes three of the four entries usable, so the valid positions are 0 to 2.
// The manager steps on before it hands out an app: a start at 2 wraps to 0 and gives com.a first.
TEST_F(PromotionManager, AppsComeInListOrderAfterTheSeededStartWithoutThisApp) {
    const std::vector<nlohmann::json> apps = {App("com.a"), App("com.sparkwellgo.wattway"), App("com.b"), App("com.c")};
    // The start is drawn from the seed: the same seed starts at the same app, and some seed starts at
    // the last one, whose run then begins at the top of the list.
    std::set<int> starts;
    // The seeds tried begin at 1, so 0 can mean that none of them started at the last app.
    std::uint64_t lastStartSeed = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Open(apps, seed);
        // Read before any app is asked for, so this is the drawn start itself.
        starts.insert(M().CurrentIndex());
        if (M().CurrentIndex() == 2) lastStartSeed = seed;
    }
    EXPECT_EQ(starts, (std::set<int>{0, 1, 2})) << "every start is reached, none past the three apps";
    ASSERT_NE(lastStartSeed, 0u);
    // The loop left the manager on seed 12, so the wanted start has to be opened again.
    Open(apps, lastStartSeed);
    EXPECT_EQ(M().AvailableSettings().size(), 3u);
    EXPECT_EQ(Shown(M(), 5), (std::vector<std::string>{"com.a", "com.b", "com.c", "com.a", "com.b"}));
    Open(apps, lastStartSeed);
    EXPECT_EQ(Shown(M(), 1), (std::vector<std::string>{"com.a"})) << "the same seed, the same first app";
}

TEST_F(PromotionManager, AListOfOnlyThisAppOrNoListYieldsNoApp) {
    Open({App("com.sparkwellgo.wattway")});
    EXPECT_EQ(Shown(M(), 2), (std::vector<std::string>{"none", "none"}));
    // With nothing to choose from, asking for an app leaves the position at 0.
    EXPECT_EQ(M().CurrentIndex(), 0);

    // The title is a number where text is expected. Open would write a well-formed list over this
    // one, so the test connects by hand.
    std::ofstream(folder / "list.json") << "{\"settings\": [ {\"AppTitleText\": 3} ]}";
    CrossPromotionAdManager::Services services;
    services.listFile = folder / "list.json";
    services.isMediationReady = [] { return false; };
    M().Connect(*scene, std::move(services));
    EXPECT_TRUE(M().AvailableSettings().empty()) << "a bad list promotes nothing";
    EXPECT_TRUE(engine::Log::Contains("list.json")) << "and the log names the file";
}

TEST_F(PromotionManager, OneIdentifierRequestIsOutAtATimeUntilOneAnswers) {
    Open({App("com.a")});
    // At 60 frames to a tick this passes three ticks, each a chance to ask too early.
    Frames(180);
    EXPECT_TRUE(idRequests.empty()) << "nothing is asked before the mediation has started";

    mediationReady = true;
    Frames(300);  // five ticks
    ASSERT_EQ(idRequests.size(), 1u) << "an unanswered request is not repeated";
    EXPECT_EQ(M().AdvertisingId(), "");

    idRequests[0]("");  // an error: asked again on the next tick
    // Half a tick: the empty answer must not cause a new request at once. The 60 frames after it
    // are sure to include the next tick.
    Frames(30);
    EXPECT_EQ(idRequests.size(), 1u);
    Frames(60);
    ASSERT_EQ(idRequests.size(), 2u);

    idRequests[1]("id-7");
    // The identifier is there as soon as the callback returns, with no frame in between.
    EXPECT_EQ(M().AdvertisingId(), "id-7");
    Frames(300);
    EXPECT_EQ(idRequests.size(), 2u) << "the asking stops once an identifier came";
    EXPECT_EQ(M().AddLinkParameters("https://p.example/i", *M().GetNextAvailableCrossPromotionAdSetting()),
              "https://p.example/i?advertising_id=id-7&bundle_id=com.sparkwellgo.wattway&platform=android");

    Open({App("com.a")});
    Frames(70);
    // Open does not clear the request list and the mediation is still ready, so the new
    // connection's first request is the third in the list.
    ASSERT_EQ(idRequests.size(), 3u);
    M().Disconnect();
    // The test still holds this callback after the connection has ended, so calling it has to be
    // harmless and change nothing.
    idRequests[2]("late");  // an answer after the connection ended is dropped
    EXPECT_EQ(M().AdvertisingId(), "");
}

}  // namespace

namespace {

using namespace promotion_test;

class PromotionContent : public PromotionScene {};

TEST_F(PromotionContent, TheCheckNamesTheEntryOfAClipThatCannotPlayAndPassesTheShippedList) {
    // Called without a path, the check reads the list that comes with the game.
    EXPECT_EQ(CheckCrossPromotionContent(), std::vector<std::string>{}) << "the shipped list and clips";
    const std::filesystem::path list = folder / "list.json";
    // Entry 0 is good, 1 names a clip that does not exist, 2 has no identifier, and 3 has the same
    // bad clip but belongs to this app.
    std::ofstream(list) << nlohmann::json{{"settings", {App("com.a"), App("com.b", "nosuchclip"), App("", "stacksushi"),
                                                        App("com.sparkwellgo.wattway", "nosuchclip")}}}
                               .dump();
    const std::vector<std::string> problems = CheckCrossPromotionContent(list);
    ASSERT_EQ(problems.size(), 2u) << "this app's own entry is not played, so not checked";
    // The index counts entries of the file as written, so the message leads straight to the one to
    // mend.
    EXPECT_NE(problems[0].find("list.json: settings[1].VideoClip: "), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("nosuchclip.json: no such clip"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("settings[2].AppIdentifier: empty"), std::string::npos) << problems[1];
    std::ofstream(list) << "[";
    // A list that cannot be parsed at all is reported as a single problem.
    EXPECT_EQ(CheckCrossPromotionContent(list).size(), 1u);
}

}  // namespace
