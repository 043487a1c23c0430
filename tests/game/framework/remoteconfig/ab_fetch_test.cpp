// The A/B-test fetch that start-up waits for: from a file, from a server on loopback, failing, timing
// out on the virtual clock, and told to listeners that come late.
#include <gtest/gtest.h>

#include "engine/platform/http_client.h"
#include "game/framework/remoteconfig/file_remote_config_source.h"
#include "game/framework/remoteconfig/http_remote_config_source.h"
#include "tests/support/loopback_server.h"
#include "remote_config_run.h"

namespace wattway_test {
namespace {

// A source is built on one run's scene, so each run needs its own. The base type as return value
// lets file and HTTP sources stand in the same failure table.
std::unique_ptr<rc::RemoteConfigSource> FileSource(RemoteConfigRun& run, const std::filesystem::path& file) {
    return std::make_unique<rc::FileRemoteConfigSource>(run.scene, file);
}

// The client is made for the same scene and handed to the source, which owns it from then on.
std::unique_ptr<rc::RemoteConfigSource> HttpSource(RemoteConfigRun& run, const std::string& url) {
    return std::make_unique<rc::HttpRemoteConfigSource>(engine::MakeDesktopHttpClient(run.scene), url);
}

TEST(ABTestFetch, FromAFileIsToldAfterTheValuesAreActive) {
    TempFolder folder;
    RemoteConfigRun run;
    run.Connect(FileSource(run, folder.Write("values.json", R"({"point_gauge_num": 9, "stage_pattern_id": "B"})")));

    // The listener reads inside its success action, as the game manager does.
    int readInSuccess = -1;
    std::int64_t successFrame = -1;
    run.manager.AddFetchedForABTestEventListener(
        [&] {
            readInSuccess = run.manager.GetInt("point_gauge_num", 7);
            successFrame = run.Frame();
        },
        [](rc::Error) { FAIL() << "the fetch should succeed"; });
    // The true forces the fetch whether or not A/B testing is switched on. The state changes
    // inside the call, before any frame has run.
    run.manager.FetchAsyncAndActivateForABTest(true);
    EXPECT_EQ(run.manager.ABTestFetchState(), rc::FetchStateForABTest::Fetching);

    run.Step(3);
    // Read at frame 1, activated and told at frame 2.
    EXPECT_EQ(successFrame, 2);
    // 9 is the file's value and 7 the default passed to the read, so a listener told before
    // activation would have seen 7.
    EXPECT_EQ(readInSuccess, 9);
    EXPECT_EQ(run.manager.ABTestFetchState(), rc::FetchStateForABTest::Fetched);
    EXPECT_EQ(run.manager.GetString("stage_pattern_id", "Default"), "B");
}

TEST(ABTestFetch, OverHttpFromALoopbackServer) {
    LoopbackServer server;
    server.SetReply({200, R"({"skin_price": 1500, "is_available_rulet": false, "ad_interval": 2.5})"});
    RemoteConfigRun run;
    run.Connect(HttpSource(run, server.Url("/config/v1.json")));
    ABOutcome outcome;
    Listen(run, outcome);

    run.manager.FetchAsyncAndActivateForABTest(true);
    ASSERT_TRUE(run.StepUntil([&] { return outcome.told; }, 1000, true));
    EXPECT_EQ(outcome.error, rc::Error::None);
    EXPECT_GE(outcome.frame, 2);  // answered on a later frame, activated on the next
    EXPECT_EQ(server.LastPath(), "/config/v1.json");
    // Each default differs from the served value (1000 against 1500, true against false, 1.0
    // against 2.5), so a read that fell back to its default would fail.
    EXPECT_EQ(run.manager.GetInt("skin_price", 1000), 1500);
    EXPECT_FALSE(run.manager.GetBool("is_available_rulet", true));
    EXPECT_FLOAT_EQ(run.manager.GetFloat("ad_interval", 1.0f), 2.5f);
}

// The source is a function and not an object because it needs the run, and every case starts a
// fresh one.
struct FailureCase {
    const char* name;
    std::function<std::unique_ptr<rc::RemoteConfigSource>(RemoteConfigRun&)> source;
    std::string logged;  // a fragment of the warning that says why
};

TEST(ABTestFetch, EveryFailureIsToldAsFaultedAndReadsKeepTheirDefaults) {
    LoopbackServer missing, garbled, notAnObject;
    missing.SetReply({404, "no such thing"});
    // The closing brace is missing, so the document breaks off after a readable skin_price of 15,
    // which must not get through.
    garbled.SetReply({200, R"({"skin_price": 15)"});
    notAnObject.SetReply({200, "[1, 2, 3]"});
    RefusingPort refusing;
    TempFolder folder;
    const auto badFile = folder.Write("bad.json", "{ not json");
    // One good entry stands beside a null one. The null refuses the whole document, so skin_price
    // stays at its default of 1000 and does not become 1500.
    const auto nullEntry = folder.Write("null.json", R"({"skin_price": 1500, "skin_button_type": null})");

    // The lambdas hold the servers, the folder and the file paths by reference, so these must be
    // declared before the table and outlive the loop. For the refused connection the fragment
    // looked for is the address itself.
    const FailureCase cases[] = {
        {"404", [&](RemoteConfigRun& r) { return HttpSource(r, missing.Url()); }, "answered HTTP 404"},
        {"bad JSON over HTTP", [&](RemoteConfigRun& r) { return HttpSource(r, garbled.Url()); }, "not valid JSON"},
        {"a list, not an object", [&](RemoteConfigRun& r) { return HttpSource(r, notAnObject.Url()); }, "must be one JSON object"},
        {"connection refused", [&](RemoteConfigRun& r) { return HttpSource(r, refusing.Url()); }, refusing.Url()},
        {"missing file", [&](RemoteConfigRun& r) { return FileSource(r, folder.Path() / "absent.json"); }, "no such file"},
        {"bad JSON in a file", [&](RemoteConfigRun& r) { return FileSource(r, badFile); }, "bad.json: not valid JSON"},
        {"a null entry", [&](RemoteConfigRun& r) { return FileSource(r, nullEntry); }, "entry \"skin_button_type\": null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigRun run;
        run.Connect(c.source(run));
        ABOutcome outcome;
        Listen(run, outcome);
        run.manager.FetchAsyncAndActivateForABTest(true);
        ASSERT_TRUE(run.StepUntil([&] { return outcome.told; }, 1000, true));
        // Listeners get the same error for every cause. Only the log tells the causes apart.
        EXPECT_EQ(outcome.error, rc::Error::Faulted);
        EXPECT_EQ(run.manager.ABTestFetchState(), rc::FetchStateForABTest::Error);
        EXPECT_EQ(run.manager.ErrorOnFetchedForABTest(), rc::Error::Faulted);
        EXPECT_TRUE(engine::Log::Contains(c.logged));
        EXPECT_EQ(run.manager.GetInt("skin_price", 1000), 1000);
    }
}

TEST(ABTestFetch, ASilentServerTimesOutOnTheSameVirtualFrame) {
    LoopbackServer server;
    server.SetSilent(true);
    RemoteConfigRun run;
    run.Connect(HttpSource(run, server.Url()));
    ABOutcome outcome;
    Listen(run, outcome);

    run.manager.FetchAsyncAndActivateForABTest(true);  // before frame 1, with the default 30 s
    // Frames run until the request has reached the server, so that the time-out is met by a fetch
    // truly under way. The limit of 1799 keeps this wait from running past the deadline.
    run.StepUntil([&] { return server.Requests() > 0; }, 1799, true);
    // Makes up the remaining frames to exactly 1799, however many the wait above took: after 12
    // frames, 1787 more are run.
    run.Step(1799 - run.Frame());
    EXPECT_FALSE(outcome.told);  // 1799 frames are less than 30 s
    run.Step(1);
    EXPECT_TRUE(outcome.told);
    EXPECT_EQ(outcome.error, rc::Error::Timeout);
    // 30 s at 60 frames a second is frame 1800. The real time the server stays silent plays no
    // part.
    EXPECT_EQ(outcome.frame, 1800);
    EXPECT_TRUE(engine::Log::Contains("RemoteConfigManager: the fetch timed out; the values in use stay"));
    EXPECT_EQ(run.manager.ABTestFetchState(), rc::FetchStateForABTest::Error);
    EXPECT_EQ(run.manager.GetString("stage_pattern_id", "Default"), "Default");
}

// A source the test answers by hand, to place an answer on an exact frame.
class HeldSource final : public rc::RemoteConfigSource {
public:
    std::string Describe() const override { return "held"; }
    // Keeps the callback instead of answering, and ignores the time-out it is given, so only the
    // manager's own deadline can end the wait. One callback is held at a time: a second fetch
    // would replace the first. Ids count up from 1.
    rc::SourceFetchId Fetch(double, std::function<void(rc::SourceResult)> done) override {
        pending = std::move(done);
        return ++fetches;
    }
    void Cancel(rc::SourceFetchId) override {
        pending = {};
        ++cancels;
    }
    // The callback is moved out and pending is emptied before the call, so a fetch started from
    // inside the callback is not wiped out afterwards. A second Answer without a new fetch does
    // nothing.
    void Answer(rc::RemoteValues values) {
        auto done = std::move(pending);
        pending = {};
        if (done) done({rc::SourceStatus::Completed, std::move(values), {}});
    }
    std::function<void(rc::SourceResult)> pending;
    int fetches = 0;
    int cancels = 0;
};

TEST(ABTestFetch, AnAnswerOnTheDeadlineIsTooLateAndOneFrameEarlierIsInTime) {
    enum class When { BeforeDeadline, OnDeadline, Never };
    for (const When when : {When::BeforeDeadline, When::OnDeadline, When::Never}) {
        SCOPED_TRACE(static_cast<int>(when));
        RemoteConfigRun run;
        run.manager.SetTimeout({VedazEvarav::TimeUnit::Seconds, 1.0f});  // 60 frames
        auto held = std::make_unique<HeldSource>();
        // The reference is taken before the manager receives the pointer. It stays usable only as
        // long as the manager keeps this source.
        HeldSource& source = *held;
        run.Connect(std::move(held));
        ABOutcome outcome;
        Listen(run, outcome);
        run.manager.FetchAsyncAndActivateForABTest(true);

        // Stops one frame short of the deadline, at 59 of 60 frames.
        run.Step(59);
        const rc::RemoteValues values{{"skin_price", rc::RemoteValue(1200)}};
        if (when == When::BeforeDeadline) {
            // The answer arrives while frame 59 is the last one run, and frame 60 then handles it
            // as a success.
            source.Answer(values);
            run.Step(1);
        } else {
            // Frame 60 begins on the deadline; with OnDeadline the answer comes just before it runs.
            run.clock.Advance(engine::FrameTime::kFrameSeconds);
            // Advancing the clock and running the frame are done separately here, so that the
            // answer can fall between them. By then the clock has reached 1.0 s, and the time-out
            // wins although the answer is in before the frame runs.
            if (when == When::OnDeadline) source.Answer(values);
            run.scene.RunFrame();
        }
        // Extra frames would bring out a second call to the listener, which the next check rules
        // out.
        run.Step(3);
        EXPECT_EQ(outcome.calls, 1);
        if (when == When::BeforeDeadline) {
            EXPECT_EQ(outcome.error, rc::Error::None);
            EXPECT_EQ(run.manager.GetInt("skin_price", 1000), 1200);
        } else {
            EXPECT_EQ(outcome.error, rc::Error::Timeout);
            EXPECT_EQ(outcome.frame, 60);
            EXPECT_EQ(run.manager.GetInt("skin_price", 1000), 1000);
        }
        if (when != When::BeforeDeadline) {
            // Not waited for, not cancelled: a late answer is kept for the next start.
            EXPECT_EQ(source.cancels, 0);
            // With Never this is the first answer. With OnDeadline the callback has already been
            // used, so this call does nothing and the values kept are those given on the deadline.
            source.Answer(values);
            run.Step(3);
            EXPECT_EQ(outcome.calls, 1);
            EXPECT_EQ(run.manager.GetInt("skin_price", 1000), 1000);
            // Quitting activates what was fetched too late, so the same read goes from 1000 to
            // 1200.
            run.manager.OnApplicationQuit();
            EXPECT_EQ(run.manager.GetInt("skin_price", 1000), 1200);
        }
    }
}

TEST(ABTestFetch, ALateListenerIsToldOnTheNextFrameNeverInsideTheCall) {
    TempFolder folder;
    const auto good = folder.Write("good.json", R"({"skin_price": 1})");
    // Both endings are tried, because a late listener must hear of a failure just as it hears of a
    // success.
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        RemoteConfigRun run;
        run.Connect(FileSource(run, succeeds ? good : folder.Path() / "absent.json"));
        run.manager.FetchAsyncAndActivateForABTest(true);
        // Ten frames are enough for the file to be read and the result settled, so the listener
        // below comes after the fact.
        run.Step(10);
        ASSERT_NE(run.manager.ABTestFetchState(), rc::FetchStateForABTest::Fetching);

        ABOutcome late;
        Listen(run, late);
        EXPECT_FALSE(late.told);
        run.Step(1);
        EXPECT_TRUE(late.told);
        // Ten frames had run when the listener was added, so the next one is frame 11.
        EXPECT_EQ(late.frame, 11);
        EXPECT_EQ(late.error, succeeds ? rc::Error::None : rc::Error::Faulted);
        run.Step(5);
        EXPECT_EQ(late.calls, 1);
    }
}

TEST(ABTestFetch, ListenersWithoutBothActionsAreRefused) {
    RemoteConfigRun run;
    // Each call lacks a different one of the two actions, and each is logged, which makes two.
    run.manager.AddFetchedForABTestEventListener({}, [](rc::Error) {});
    run.manager.AddFetchedForABTestEventListener([] {}, {});
    EXPECT_EQ(CountLog("Actions must not be null."), 2);
}

TEST(ABTestFetch, IsMadeOncePerRunAndOnlyWhenTestingOrForced) {
    TempFolder folder;
    auto held = std::make_unique<HeldSource>();
    HeldSource& source = *held;
    RemoteConfigRun run;
    run.Connect(std::move(held));
    ABOutcome outcome;
    Listen(run, outcome);

    run.manager.SetABTesting(false);
    // Neither testing nor forced: the source is not asked, the state stays Idle and the listener
    // hears nothing. The run's one fetch is not used up by this.
    run.manager.FetchAsyncAndActivateForABTest(false);
    run.Step(5);
    EXPECT_EQ(source.fetches, 0);
    EXPECT_EQ(run.manager.ABTestFetchState(), rc::FetchStateForABTest::Idle);
    EXPECT_FALSE(outcome.told);

    run.manager.FetchAsyncAndActivateForABTest(true);
    // A second forced call and an unforced one with testing on both come while the first fetch is
    // under way, and neither starts another.
    run.manager.FetchAsyncAndActivateForABTest(true);
    run.manager.SetABTesting(true);
    run.manager.FetchAsyncAndActivateForABTest(false);
    EXPECT_EQ(source.fetches, 1);
    // An answer without values still completes the fetch. The forced call after it shows that a
    // finished fetch is not repeated either.
    source.Answer({});
    run.Step(3);
    run.manager.FetchAsyncAndActivateForABTest(true);
    run.Step(3);
    EXPECT_EQ(source.fetches, 1);
    EXPECT_EQ(outcome.calls, 1);
}

TEST(ABTestFetch, InASensitiveRegionItIsRefusedAndToldOnTheNextFrame) {
    RemoteConfigRun run;
    auto held = std::make_unique<HeldSource>();
    HeldSource& source = *held;
    rc::RemoteConfigManager::Services services;
    // The region is reported by a service, and the manager is told below not to work there. The
    // two together cause the refusal.
    services.isInGoogleSensitiveRegion = [] { return true; };
    run.Connect(std::move(held), services);
    run.manager.SetUsesInGoogleSensitiveRegion(false);
    ABOutcome first, second;
    Listen(run, first);
    Listen(run, second);

    run.manager.FetchAsyncAndActivateForABTest(true);
    // The refusal is known inside the call but told on frame 1, so listeners are not called back
    // from within the fetch call.
    EXPECT_FALSE(first.told);
    run.Step(1);
    for (const ABOutcome* o : {&first, &second}) {
        EXPECT_EQ(o->error, rc::Error::SensitiveRegion);
        EXPECT_EQ(o->frame, 1);
    }
    EXPECT_EQ(source.fetches, 0);
}

TEST(ABTestFetch, AFetchAskedForBeforeTheRunIsConnectedWaitsForIt) {
    TempFolder folder;
    RemoteConfigRun run;
    // The early call only logs and leaves the state Idle, so it does not count as the run's one
    // fetch. The call made after Connect goes through.
    run.manager.FetchAsyncAndActivateForABTest(true);
    EXPECT_EQ(run.manager.ABTestFetchState(), rc::FetchStateForABTest::Idle);
    EXPECT_TRUE(engine::Log::Contains("before the manager was connected"));

    run.Connect(FileSource(run, folder.Write("v.json", "{}")));
    ABOutcome outcome;
    Listen(run, outcome);
    run.manager.FetchAsyncAndActivateForABTest(true);
    run.Step(3);
    EXPECT_EQ(outcome.error, rc::Error::None);
}

TEST(ABTestFetch, NothingPendingOutlivesTheConnection) {
    LoopbackServer server;
    server.SetReply({200, R"({"skin_price": 5})"});
    RemoteConfigRun run;
    run.Connect(HttpSource(run, server.Url()));
    ABOutcome outcome;
    Listen(run, outcome);
    run.manager.FetchAsyncAndActivateForABTest(true);
    // Disconnects while the request is still out, before any frame could deliver its answer.
    run.manager.Disconnect();
    // The condition is never true, so all 50 frames run and give the answer time to arrive. The
    // listener must stay untold even then.
    run.StepUntil([] { return false; }, 50, true);
    EXPECT_FALSE(outcome.told);
}

}  // namespace
}  // namespace wattway_test
