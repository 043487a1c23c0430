// The app's way in, the shipped settings and values, the time span, and the development diagnostic.
#include <gtest/gtest.h>

#include "engine/platform/resources.h"
#include "game/framework/remoteconfig/file_remote_config_source.h"
#include "game/framework/remoteconfig/remote_config_setup.h"
#include "tests/support/loopback_server.h"
#include "remote_config_run.h"

namespace wattway_test {
namespace {

using VedazEvarav::EngineTimeSpan;
using VedazEvarav::TimeUnit;

TEST(RemoteConfigSetup, TheOptionPicksTheSource) {
    engine::Scene scene;
    engine::VirtualClock clock;
    rc::RemoteConfigManager manager;
    {
        // The manager stays connected for as long as the returned connection lives. Each block
        // ends by destroying it, and the check between the two blocks shows the manager
        // disconnected before the next source is connected. With empty options, the source is the
        // settings file in the content folder.
        auto connection = rc::ConnectRemoteConfig(scene, clock, {}, manager);
        EXPECT_EQ(manager.Service().SourceName(), engine::Resources::ContentPath("settings/remote_config.json").string());
    }
    EXPECT_FALSE(manager.IsConnected());
    {
        // No frame is run, so the test needs no answer from this address; it checks which source
        // was chosen, not what it delivers.
        auto connection = rc::ConnectRemoteConfig(scene, clock, {"http://127.0.0.1:9/rc.json", {}}, manager);
        EXPECT_EQ(manager.Service().SourceName(), "http://127.0.0.1:9/rc.json");
    }
    // A path given in the option is reported as it was written, without the content folder in
    // front of it.
    auto connection = rc::ConnectRemoteConfig(scene, clock, {"some/file.json", {}}, manager);
    EXPECT_EQ(manager.Service().SourceName(), "some/file.json");
}

// The game's remote keys and the framework's, in the order the game reads them.
struct Key {
    const char* name;
    // The JSON type of the value picks the getter in the loop below, so 1.0 and 1 are not
    // interchangeable: 1.0 is read with GetFloat, 7 with GetInt.
    nlohmann::json value;
};

TEST(RemoteConfigSetup, TheShippedValuesHoldEveryKeyAtItsDefault) {
    const Key keys[] = {
        {"ad_interval", 1.0},           {"ad_reward_interval", 20.0},      {"stage_pattern_id", "Default"},
        {"is_show_ads_after_moving", true}, {"can_free_get_skin", true},   {"point_gauge_num", 7},
        {"bonus_time_length", 180.0},   {"bonus_time_interval", 420.0},    {"use_level_system", true},
        {"can_suggest_no_ads", false},  {"skinview_type_id", 0},           {"is_stepup_skinprice", false},
        {"is_available_challengemode", true /* our answer opens the mode */}, {"challenge_start_by_reward", true}, {"skin_of_preseent_box", "Socket"},
        {"is_available_rulet", true},   {"is_spin_after_ad", false},       {"skin_price", 1000},
        {"show_notif_mark", true},      {"skin_button_type", 0},           {"ad_before_stage_transition", false},
        {"display_normal_rulet", true}, {"display_tap_to_start", false},   {"conversion_value_type", ""},
        {"reengagement", ""},
    };
    RemoteConfigRun run;
    auto connection = rc::ConnectRemoteConfig(run.scene, run.clock, {}, run.manager);
    ABOutcome outcome;
    Listen(run, outcome);
    run.manager.FetchAsyncAndActivateForABTest(true);
    run.Step(3);
    ASSERT_EQ(outcome.error, rc::Error::None);
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(run.manager.ContainsKey(k.name));
        // The default handed to each getter differs from the expected value (the opposite flag, -1
        // or "?"), so a read that fell back to it cannot pass.
        if (k.value.is_boolean()) EXPECT_EQ(run.manager.GetBool(k.name, !k.value.get<bool>()), k.value.get<bool>());
        else if (k.value.is_number_integer()) EXPECT_EQ(run.manager.GetInt(k.name, -1), k.value.get<int>());
        else if (k.value.is_number_float()) EXPECT_FLOAT_EQ(run.manager.GetFloat(k.name, -1), k.value.get<float>());
        else EXPECT_EQ(run.manager.GetString(k.name, "?"), k.value.get<std::string>());
    }
    // The loop proves that the listed keys are present; the equal count proves that the source
    // holds no further key. A key added to the shipped values therefore needs a row in the table
    // too.
    EXPECT_EQ(run.manager.Service().Keys().size(), std::size(keys));
}

TEST(RemoteConfigSetup, TheManagerReadsItsSettingsAsset) {
    // The instance is shared by the whole process. It is reset first so that no earlier test's
    // state is seen, and again below so that later tests start afresh.
    rc::RemoteConfigManager::ResetForTests();
    rc::RemoteConfigManager& manager = rc::RemoteConfigManager::Instance();
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_TRUE(manager.IsABTesting());
    EXPECT_FLOAT_EQ(manager.Timeout().ToTotalSeconds(), 30.0f);
    EXPECT_FLOAT_EQ(manager.CacheExpiration().ToTotalSeconds(), 12 * 3600.0f);
    EXPECT_EQ(manager.ABTestFetchState(), rc::FetchStateForABTest::Idle);
    rc::RemoteConfigManager::ResetForTests();

    // Without an asset, the built-in defaults.
    rc::RemoteConfigManager bare;
    // Init has not been called on this manager, so these are the values it is constructed with.
    EXPECT_FALSE(bare.IsABTesting());
    EXPECT_EQ(bare.Timeout().ToString(), "30Seconds");
    EXPECT_EQ(bare.CacheExpiration().ToString(), "12Hours");
}

TEST(RemoteConfigSetup, DevelopmentBuildsCheckTheInstallationTenSecondsAfterStart) {
    TempFolder folder;
    RemoteConfigRun run;
    rc::RemoteConfigManager::Services dev;
    dev.developmentBuild = true;
    run.Connect(std::make_unique<rc::FileRemoteConfigSource>(run.scene, folder.Write("v.json", "{}")), dev);
    // The ten seconds end between frame 599 and frame 603, which is about 60 frames to a second. A
    // change of frame rate moves both step counts.
    run.Step(599);
    EXPECT_FALSE(engine::Log::Contains("dependency check"));
    run.Step(4);
    EXPECT_TRUE(engine::Log::Contains("RemoteConfigManager: dependency check: Available"));
    EXPECT_TRUE(engine::Log::Contains("installation token request: canceled no, faulted no, completed yes"));
    // The log may say that the request completed, but must not contain the token itself.
    EXPECT_FALSE(engine::Log::Contains(rc::InstallationServiceStandIn::kToken));

    // An empty optional means that no answer has come yet, which keeps it apart from an answer
    // that reports failure. The token arrives in a later frame, not inside the call.
    std::optional<std::pair<bool, std::string>> answer;
    run.manager.GetInstallationToken([&](bool ok, std::string token) { answer.emplace(ok, std::move(token)); });
    EXPECT_FALSE(answer);
    run.Step(2);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->first);
    EXPECT_EQ(answer->second, rc::InstallationServiceStandIn::kToken);
}

}  // namespace
}  // namespace wattway_test
