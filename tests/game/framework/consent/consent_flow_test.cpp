// The consent flow over a mediation SDK the test answers for: what shows, what starts and what is
// stored, for each region, stored answer and SDK report; the time-out, the reset and the plugin's
// answers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene_setup.h"
#include "engine/core/scene.h"
#include "engine/platform/system_region.h"
#include "game/framework/analytics/local_backends.h"
#include "game/framework/analytics/social_consent_setter.h"
#include "game/framework/consent/consent_manager.h"
#include "game/persistence/encrypted_prefs.h"
#include "tests/game/persistence/storage_fixture.h"

namespace {

using namespace VedazEvarav;
using namespace VedazEvarav::Consent;
using Status = ConsentChecker::Status;

// Runs the ConsentManager singleton over services whose callbacks write into this fixture, so the
// test plays both other parties: Accept is the player's answer and Report is the SDK's. Init
// starts a flow, and the optional and counter members then tell what that flow set going. Each
// Open stands for a restart of the game.
class ConsentFlow : public wattway_test::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        ConsentManager::ResetForTests();
        Open();
    }
    void TearDown() override {
        // The callbacks given to Connect capture this fixture and the manager works on the scene,
        // so the connection ends before the scene is destroyed.
        ConsentManager::Instance().Disconnect();
        scene.reset();
        ConsentManager::ResetForTests();
        SaveFolderTest::TearDown();
    }

    // A new run on the same saves: a fresh scene and manager, the SDK not yet started.
    void Open(const std::string& regionCode = "JP") {
        // SetUp opens before any scene exists, so only a later Open has a connection to end.
        if (scene) ConsentManager::Instance().Disconnect();
        // The manager's memory goes but the save folder stays, so a second Open in the same test
        // finds what the first run stored.
        ConsentManager::ResetForTests();
        scene.reset();
        OpenStore();
        scene = std::make_unique<engine::Scene>(1);
        app::AddEngineSystems(*scene);
        region = regionCode;
        // Emptied so that Report fails unless this run has itself asked the SDK to start.
        reported = {};
        // The counts are per run: a second run that starts the SDK once reads 1, not 2.
        sdkStarted = adUnits = fetches = 0;
        // Empty means the service was never called, which a plain bool could not tell from a call
        // with false.
        analytics.reset();
        sdkConsent.reset();
        ConsentServices s;
        s.hasAdManager = true;
        s.initAdMediation = [this] { ++sdkStarted; };
        s.initAdUnits = [this] { ++adUnits; };
        // The callback is only kept, so the flow stays waiting for the SDK until the test calls
        // Report.
        s.sdk.whenInitialized = [this](std::function<void(SdkConsentDialogState)> r) { reported = std::move(r); };
        s.sdk.setHasUserConsent = [this](bool c) { sdkConsent = c; };
        s.networkPlugin = &plugin;
        s.activateAnalytics = [this](bool allowed) { analytics = allowed; };
        s.fetchForABTest = [this] { ++fetches; };
        s.region = [this] { return region; };
        ConsentManager::Instance().Connect(*scene, std::move(s));
    }
    ConsentManager& M() { return ConsentManager::Instance(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->RunFrame();
    }
    // Answers for the SDK. A failed ASSERT leaves only this helper, not the test that called it.
    void Report(SdkConsentDialogState state) {
        ASSERT_TRUE(reported) << "the SDK was never asked to start";
        // Taken out before the call, so one start can be answered only once, and a callback
        // registered during the call is not overwritten.
        auto r = std::exchange(reported, {});
        r(state);
        Frames(1);
    }
    // LiveDialog is null once the flow has ended, so a finished flow reads as no panel and no
    // spinner.
    bool Panel() { return M().LiveDialog() && M().LiveDialog()->IsDialogShown(); }
    bool Spinner() { return M().LiveDialog() && M().LiveDialog()->IsIndicatorShown(); }
    void Accept() {
        ASSERT_TRUE(Panel());
        ASSERT_TRUE(M().LiveDialog()->onAccept);
        M().LiveDialog()->onAccept();
        Frames(1);
    }
    // Reads the saved record and not the manager's state, so a check on it covers what the next
    // run will load.
    std::optional<ConsentData> Stored() { return IOUtility::EncryptedPrefs::LoadEncryptedObject<ConsentData>(ConsentManager::ConsentKey); }
    // 99 is returned when the key is absent; it differs from the -1 and 1 that the tests expect to
    // find stored.
    int Checker(const char* key) { return Store().GetInt(key, 99); }

    std::unique_ptr<engine::Scene> scene;
    std::string region;
    std::function<void(SdkConsentDialogState)> reported;
    // The services hold its address, so it has to outlive the connection; TearDown disconnects
    // before the members are destroyed.
    NetworkConsentPluginStandIn plugin;
    int sdkStarted = 0, adUnits = 0, fetches = 0;
    std::optional<bool> analytics, sdkConsent;
};

// One start-up: the region, whether the player accepted in an earlier run, what the SDK reports.
struct Start {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* region;
    bool acceptedBefore;
    SdkConsentDialogState sdk;
    // Expected: the consent panel first (accepted then), the spinner while the SDK starts.
    bool panel;
    bool spinner;
    // Kept apart from `decided`: an SDK that reports Unknown still lets the adverts start, yet
    // leaves the consent undecided.
    bool adsStart;
    bool decided;
    Ternary storedSensitive;
    int checkerConsent;  // the mediation checker's stored status; 99: none
};

// The two DE rows differ only in the earlier acceptance: the second run shows neither panel nor
// spinner, but still starts the adverts and finds the checker's status 1.
const Start kStarts[] = {
    {"OutsideFirstRun", "JP", false, SdkConsentDialogState::DoesNotApply, false, true, true, true, Ternary::False, 99},
    {"SensitiveFirstRun", "DE", false, SdkConsentDialogState::Applies, true, true, true, true, Ternary::True, 1},
    {"SensitiveSecondRun", "DE", true, SdkConsentDialogState::Applies, false, false, true, true, Ternary::True, 1},
    {"SdkCannotTell", "JP", false, SdkConsentDialogState::Unknown, false, true, true, false, Ternary::False, 99},
};

class ConsentStarts : public ConsentFlow, public ::testing::WithParamInterface<Start> {};

TEST_P(ConsentStarts, ShowStartAndStoreAsTheRegionAndTheSdkSay) {
    const Start& c = GetParam();
    // Plays a whole first run, answer and report included, so that the Open below is a restart
    // over its saves.
    if (c.acceptedBefore) {
        Open(c.region);
        M().Init();
        Accept();
        Report(SdkConsentDialogState::Applies);
        ASSERT_TRUE(M().IsInitialized());
    }
    Open(c.region);
    M().Init();
    Frames(1);
    EXPECT_EQ(Panel(), c.panel);
    if (c.panel) {
        // These hold only while the panel is open; after Accept the same three values are expected
        // to have changed.
        EXPECT_FALSE(analytics) << "nothing is tracked before the answer";
        EXPECT_EQ(fetches, 0);
        EXPECT_EQ(sdkStarted, 0);
        Accept();
        EXPECT_FALSE(Panel());
    }
    // Reached after the answer or, where no panel was due, straight after the first frame, so one
    // set of checks serves both paths.
    EXPECT_EQ(Spinner(), c.spinner);
    EXPECT_EQ(analytics, std::optional<bool>(true));
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(sdkStarted, 1);
    EXPECT_EQ(adUnits, 0) << "ads wait for the SDK's report";
    Report(c.sdk);
    EXPECT_EQ(adUnits > 0, c.adsStart);
    EXPECT_TRUE(M().IsInitialized());
    EXPECT_EQ(M().LiveDialog(), nullptr) << "the flow's end removes backdrop and spinner";
    EXPECT_EQ(M().IsDecided(), c.decided);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->IsSensitiveRegionForBrisk, c.storedSensitive);
    // Undefined means the player was never asked: the JP rows have neither a panel nor an earlier
    // acceptance. The || binds tighter than the ?:, so either one gives True.
    EXPECT_EQ(Stored()->ConsentToBrisk, c.panel || c.acceptedBefore ? Ternary::True : Ternary::Undefined);
    EXPECT_EQ(Checker("MediationSdkConsent"), c.checkerConsent);
    if (c.panel) {
        EXPECT_EQ(sdkConsent, std::optional<bool>(true)) << "the SDK is told of the consent";
    }
}

INSTANTIATE_TEST_SUITE_P(RegionStoredAnswerAndSdk, ConsentStarts, ::testing::ValuesIn(kStarts), [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentFlow, WithoutAnAnswerTheDialogStaysAndNothingStarts) {
    Open("FR");
    M().Init();
    // Reading the policy is not an answer, however often it is pressed, so the panel has to
    // survive it.
    for (int i = 0; i < 3; ++i) M().LiveDialog()->onPrivacyPolicy();
    Frames(900);  // past the time-out: it waits for the SDK, not for the player
    EXPECT_TRUE(Panel());
    EXPECT_FALSE(analytics);
    EXPECT_EQ(sdkStarted, 0);
    EXPECT_FALSE(M().IsDecided());
    M().Init();  // the ad manager asks again: the running flow is kept
    EXPECT_TRUE(Panel());
}

TEST_F(ConsentFlow, ASilentSdkEndsTheWaitAtTheTimeOutUndecided) {
    M().SetTimeout({TimeUnit::Seconds, 2});
    M().Init();
    // At 60 frames a second, 115 frames are about 1.9 s, just short of the 2 s limit; the 10 more
    // make about 2.1 s, just past it.
    Frames(115);
    EXPECT_TRUE(Spinner());
    Frames(10);
    EXPECT_TRUE(M().IsInitialized());
    EXPECT_TRUE(M().TimedOut());
    EXPECT_EQ(M().LiveDialog(), nullptr);
    EXPECT_FALSE(M().IsDecided());
    EXPECT_EQ(adUnits, 0);
    // The SDK that answers late still starts the adverts it allows.
    Report(SdkConsentDialogState::DoesNotApply);
    // The time-out ended the wait but did not withdraw the callback, so the test can still call it
    // and the decision follows.
    EXPECT_GT(adUnits, 0);
    EXPECT_TRUE(M().IsDecided());
}

TEST_F(ConsentFlow, AResetForgetsTheAnswersAndAsksAgain) {
    Open("DE");
    M().Init();
    Accept();
    Report(SdkConsentDialogState::Applies);
    ASSERT_TRUE(M().IsDecided());
    M().Reset();
    Frames(1);
    EXPECT_TRUE(Panel()) << "asked again in the same run";
    EXPECT_FALSE(M().IsDecided());
    EXPECT_EQ(Checker("MediationSdkConsent"), 99);
    Accept();
    // Report emptied the callback the first time, so this succeeds only if the flow after the
    // reset asked the SDK again.
    Report(SdkConsentDialogState::Applies);
    EXPECT_TRUE(M().IsDecided());
    // No Open comes between, so the count spans both flows of this run.
    EXPECT_EQ(fetches, 1) << "the fetch and analytics run once a run";
}

TEST_F(ConsentFlow, TheRegionIsComputedOncePerInstallation) {
    Open("JP");
    M().Init();
    Report(SdkConsentDialogState::DoesNotApply);
    Open("DE");  // the phone moved
    M().Init();
    // The region service now says DE, but the answer stored by the JP run is the one used, so no
    // panel is due.
    Frames(1);
    EXPECT_FALSE(Panel());
    EXPECT_FALSE(M().IsSensitiveRegionForBrisk());
}

TEST_F(ConsentFlow, ADamagedRecordCountsAsNone) {
    // An array that is never closed cannot be read as a record, so the flow has to go on as in a
    // first run.
    IOUtility::EncryptedPrefs::SaveEncryptedString(ConsentManager::ConsentKey, "[1,2");
    Open("DE");
    M().Init();
    Frames(1);
    EXPECT_TRUE(Panel());
}

// The ad network's consent plugin answers "Operation:STATE"; the network checker maps and stores.
TEST_F(ConsentFlow, ThePluginsAnswersMapToStatusesAndAMalformedOneFails) {
    struct Answer {
        const char* text;
        std::optional<Status> status;  // none: no callback
        int sensitivity;               // stored; 99: none
    };
    // A recognised state stores 1, or -1 for INSENSITIVE. An unknown, empty or missing state
    // reports Failed and stores nothing. An unknown operation does not even reach the callback.
    const Answer answers[] = {
        {"CheckConsent:UNKNOWN", Status::Unknown, 1},       {"CheckConsent:PERSONALIZED", Status::Consented, 1},
        {"CheckConsent:NON_PERSONALIZED", Status::Denied, 1}, {"CheckConsent:INSENSITIVE", Status::Insensitive, -1},
        {"CheckConsent:SOMETHING", Status::Failed, 99},     {"CheckConsent", Status::Failed, 99},
        {"CheckConsent:", Status::Failed, 99},              {"Nonsense:PERSONALIZED", std::nullopt, 99},
    };
    // Never answers by itself, so the only answer the checker gets is the text fed to the object
    // below.
    class Silent final : public NetworkConsentPlugin {
        void CheckConsent(NetworkConsentObject&, const std::string&) override {}
        void SetConsent(NetworkConsentObject&, bool) override {}
        void GetConsent(NetworkConsentObject&) override {}
    } silent;
    for (const Answer& a : answers) {
        // Without this a row would see its predecessor's value: the -1 of INSENSITIVE would still
        // be there when SOMETHING expects 99.
        Store().Delete("NetworkSensitivity");
        NetworkConsentObject object(&silent);
        NetworkConsentChecker checker(object, "pub-0000000000000000");
        std::optional<Status> got;
        // The callback has to be in place before the answer is delivered; `got` stays empty if it
        // is never called.
        checker.Init({}, [&got](Status s) { got = s; });
        object.OnRecievePluginCallback(a.text);
        EXPECT_EQ(got, a.status) << a.text;
        EXPECT_EQ(Store().GetInt("NetworkSensitivity", 99), a.sensitivity) << a.text;
    }
}

TEST(SystemRegion, TheTerritoryOfALocaleTagUpperCased) {
    // An encoding after "." and a modifier after "@" are cut off, and a script part is passed
    // over: zh_Hans_CN gives CN. A tag without a territory gives an empty string.
    const std::pair<const char*, const char*> tags[] = {
        {"de_DE.UTF-8", "DE"}, {"en-gb", "GB"}, {"zh_Hans_CN", "CN"}, {"ja", ""}, {"fr_FR@euro", "FR"}, {"C", ""}, {"_", ""},
    };
    for (const auto& [tag, region] : tags) EXPECT_EQ(engine::RegionFromTag(tag), region) << tag;
    engine::SetSystemRegionOverride("ch");
    EXPECT_EQ(engine::GetSystemRegion(), "CH");
    EXPECT_TRUE(IsPrivacySensitiveRegion(engine::GetSystemRegion()));
    // The override is shared by the whole process, so it is cleared lest later tests read CH.
    engine::SetSystemRegionOverride(std::nullopt);
}

TEST(SocialConsent, LimitedDataUseIsSetWhenTrackingIsRefused) {
    Analytics::AnalyticsRecorder recorder;
    Analytics::LocalSocialSdk sdk(recorder);
    Analytics::SocialConsentSetter::SetConsent(sdk, false);
    // Refusal sets exactly one option, and the consent that follows must empty the list again, not
    // merely leave it unchanged.
    EXPECT_EQ(sdk.DataProcessingOptions(), std::vector<std::string>{"LDU"});
    Analytics::SocialConsentSetter::SetConsent(sdk, true);
    EXPECT_TRUE(sdk.DataProcessingOptions().empty());
}

}  // namespace
