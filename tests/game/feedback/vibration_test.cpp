// Vibration: what each kind asks of the device, the switches that silence it, the stored switches,
// the pattern text, and the frames a pattern's pulses fall on, read from the recording vibrator.
#include <gtest/gtest.h>

#include <vector>

#include "feedback_scene.h"
#include "game/feedback/my_vibration_manager.h"
#include "game/feedback/vibration_action.h"
#include "game/feedback/vibration_creator.h"
#include "game/feedback/vibration_manager.h"
#include "game/kit/singleton_component.h"
#include "game/persistence/encrypted_prefs.h"
#include "game/persistence/my_player_prefs.h"

namespace {

using engine::VibrationRequest;
using feedback_test::FeedbackScene;
using QuillonUtilities::MyVibrationManager;
using VedazEvarav::IOUtility::EncryptedPrefs;
using VedazEvarav::Vibration::VibrationManager;
using Kind = VibrationRequest::Kind;

// A minimal component for patterns to run on. Tests get one either by the tag, through
// AddController, or by handing it over with SetPatternHost.
class Controller : public QuillonUtilities::SingletonComponent<Controller> {
public:
    static constexpr std::string_view kTypeName = "Controller";
};

// Holds the two layers under test: framework, the shared manager that talks to the vibrator, and
// game, the wrapper with its own switch. The base part is built before these members, so its
// preference store is in place when they read their switches.
struct VibrationScene : FeedbackScene {
    VibrationManager& framework = VibrationManager::Instance();
    MyVibrationManager game;  // reads "VibrationEnable" from this scene's store

    VibrationScene() {
        // Patterns vibrate through the one for the run; give it this store's switch.
        MyVibrationManager::Instance().SetEnable(true);
        // The creator is shared by all tests in the process, so a repeat flag left on by one would
        // make the next one's patterns loop.
        VibrationCreator::Instance().IsRepert = false;
        // Cleared last, so that the requests a test counts start from none whatever the set-up
        // did.
        vibrator.Clear();
    }
    // Runs before the base part and its scene are torn down. A pattern still playing in the shared
    // creator would otherwise carry over into the next test.
    ~VibrationScene() {
        VibrationCreator::Instance().Stop();
        VibrationCreator::Instance().IsRepert = false;
    }
    // The tag is what lets a pattern find its host. Without such an object VibrateCustomVibrate
    // returns false and logs that there is no game controller.
    Controller& AddController() {
        auto& o = scene.CreateObject("GameController");
        o.SetTag("GameController");
        return o.AddComponent<Controller>();
    }
    const std::deque<VibrationRequest>& Requests() { return vibrator.Requests(); }
};

// One row of the table: the request kind expected with and without effect support, then either a
// single length in milliseconds or a pattern. The one not in use stays at 0 or empty.
struct KindCase {
    VibrationType type;
    Kind withEffects, plain;
    int milliseconds;
    std::vector<int> pattern;
};

TEST(Vibration, EachKindAsksTheDeviceForItsPulseOrWaveform) {
    // Pattern times alternate between rest and pulse, beginning with a rest. {0, 15, 60, 15}
    // therefore pulses at once for 15 ms, rests for 60 and pulses for 15 again.
    const std::vector<KindCase> cases{
        {VibrationType::SelectionChange, Kind::OneShot, Kind::Timed, 15, {}},
        {VibrationType::ImpactLight, Kind::OneShot, Kind::Timed, 20, {}},
        {VibrationType::ImpactMedium, Kind::OneShot, Kind::Timed, 30, {}},
        {VibrationType::ImpactHeavy, Kind::OneShot, Kind::Timed, 40, {}},
        {VibrationType::NotificationSuccess, Kind::Waveform, Kind::Pattern, 0, {0, 15, 60, 15}},
        {VibrationType::NotificationWarning, Kind::Waveform, Kind::Pattern, 0, {0, 15, 120, 15}},
        {VibrationType::NotificationFailure, Kind::Waveform, Kind::Pattern, 0, {0, 15, 50, 15, 50, 20}},
        {VibrationType::PlainVibrate, Kind::Default, Kind::Default, 0, {}},
    };
    for (bool effects : {true, false}) {
        VibrationScene s;
        // Amplitude control is on in both passes, so support for effects alone decides between
        // OneShot and Timed, and between Waveform and Pattern.
        s.vibrator.SetAbilities({.hasVibrator = true, .supportsEffects = effects, .hasAmplitudeControl = true});
        for (const KindCase& c : cases) {
            s.vibrator.Clear();
            EXPECT_TRUE(s.framework.Vibrate(c.type)) << static_cast<int>(c.type);
            ASSERT_EQ(s.Requests().size(), 1u) << static_cast<int>(c.type);
            const VibrationRequest& r = s.Requests().front();
            EXPECT_EQ(r.kind, effects ? c.withEffects : c.plain) << static_cast<int>(c.type) << " effects " << effects;
            EXPECT_EQ(r.milliseconds, c.milliseconds) << static_cast<int>(c.type);
            EXPECT_EQ(r.pattern, c.pattern) << static_cast<int>(c.type);
            if (!c.pattern.empty()) {
                // A repeat index of -1 plays the pattern once. An index from 0 up would loop it
                // from that entry.
                EXPECT_EQ(r.repeat, -1);
            }
            if (r.kind == Kind::OneShot) {
                EXPECT_EQ(r.amplitude, engine::Vibrator::kDefaultAmplitude);
            }
        }
    }
}

// Takes away one condition at a time: first the device's amplitude control, then the manager's own
// setting. Either is enough to fall back to the plain timed request.
TEST(Vibration, EffectsNeedTheSettingAndAmplitudeControl) {
    VibrationScene s;
    s.vibrator.SetAbilities({.hasVibrator = true, .supportsEffects = true, .hasAmplitudeControl = false});
    s.framework.Vibrate(VibrationType::ImpactLight);
    s.vibrator.SetAbilities({});
    s.framework.isNewAndroidVibrator = false;
    s.framework.Vibrate(VibrationType::ImpactLight);
    ASSERT_EQ(s.Requests().size(), 2u);
    EXPECT_EQ(s.Requests()[0].kind, Kind::Timed);
    EXPECT_EQ(s.Requests()[1].kind, Kind::Timed);
}

TEST(Vibration, AKindSwitchedOffOrVibrationOffVibratesNothingAndSaysSo) {
    // The order must follow the numbers of VibrationType, because the same kind indexes this array
    // and is cast to the type. PlainVibrate, the eighth kind, has no entry here.
    bool VibrationManager::*switches[] = {&VibrationManager::selectionChange,     &VibrationManager::impactLight,
                                          &VibrationManager::impactMedium,        &VibrationManager::impactHeavy,
                                          &VibrationManager::notificationSuccess, &VibrationManager::notificationWarning,
                                          &VibrationManager::notificationFailure};
    for (int kind = 0; kind < 7; ++kind) {
        // A new scene for each pass, because the test counts on the switch turned off in the pass
        // before being on again.
        VibrationScene s;
        s.framework.*switches[kind] = false;
        // A notification kind answers to its own switch even while the other two are on.
        EXPECT_FALSE(s.framework.Vibrate(static_cast<VibrationType>(kind))) << kind;
        EXPECT_TRUE(s.Requests().empty()) << kind;
        // Runs to 8, one past the switches, so that PlainVibrate is also shown to work while
        // another kind is off.
        for (int other = 0; other < 8; ++other) {
            if (other != kind) {
                EXPECT_TRUE(s.framework.Vibrate(static_cast<VibrationType>(other))) << kind << "/" << other;
            }
        }
    }
    VibrationScene s;
    s.game.SetEnable(false);
    for (int kind = 0; kind < 8; ++kind) EXPECT_FALSE(s.game.Vibrate(static_cast<VibrationType>(kind))) << kind;
    EXPECT_FALSE(s.framework.Vibrate(static_cast<VibrationType>(42)));
    EXPECT_TRUE(s.Requests().empty());
}

// The wrapper, not the framework, turns these numbers into SelectionChange. A stray 9 or -1 ends
// as the 15 ms pulse instead of being refused.
TEST(Vibration, KindsOutsideOneToSevenVibrateAsSelectionChange) {
    VibrationScene s;
    for (int kind : {0, 8, 9, -1}) {
        s.vibrator.Clear();
        EXPECT_TRUE(s.game.Vibrate(static_cast<VibrationType>(kind))) << kind;
        ASSERT_EQ(s.Requests().size(), 1u);
        EXPECT_EQ(s.Requests()[0].milliseconds, 15) << kind;
    }
}

TEST(Vibration, TheSwitchIsStoredInBothPlacesAndReadBackByTheNextRun) {
    VibrationScene s;
    EXPECT_TRUE(s.game.Enable());
    // One call changes both layers: the wrapper stores its own key and passes the value on to the
    // framework, which stores another. The loads below use true as their fallback, so a value that
    // was never written would fail the test.
    s.game.SetEnable(false);
    EXPECT_FALSE(MyPlayerPrefs::LoadBool("VibrationEnable", true));
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedBool("Vibration", true));
    EXPECT_FALSE(MyPlayerPrefs::HasKey("Vibration")) << "the framework's switch is kept enciphered only";
    EXPECT_FALSE(s.framework.Enable);
    // The next run: both layers start from what was stored.
    VibrationManager::ResetForTests();
    // Asks Instance() again, since s.framework was bound before the reset and does not stand for
    // the next run.
    EXPECT_FALSE(VibrationManager::Instance().Enable);
    MyVibrationManager next;
    EXPECT_FALSE(next.Enable());
}

// Uses the plain FeedbackScene because VibrationScene binds the shared manager while it is being
// built, which would read the switch before the old entry could be written.
TEST(Vibration, APlainSwitchOfAnEarlierBuildIsCarriedOverOnce) {
    FeedbackScene s;
    MyPlayerPrefs::SaveBool("Vibration", false);
    EXPECT_FALSE(VibrationManager::Instance().Enable);
    EXPECT_FALSE(MyPlayerPrefs::HasKey("Vibration"));
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedBool("Vibration", true));
    // Switched on later, the old entry can no longer come back over it.
    VibrationManager::Instance().SetEnable(true);
    VibrationManager::ResetForTests();
    // Only the enciphered value is left to read. Had the plain false stayed in the store, it could
    // have won again at this start.
    EXPECT_TRUE(VibrationManager::Instance().Enable);
}

TEST(Vibration, TheFrameworkSwitchStartsFromItsDefaultWhenNeverStored) {
    FeedbackScene s;
    EXPECT_TRUE(VibrationManager::Instance().Enable);
    // A separate manager on the same store. It takes its own default of false, which also shows
    // that the shared manager above did not write its default of true into the store.
    VibrationManager fresh;
    fresh.enableDefault = false;
    fresh.Init();
    EXPECT_FALSE(fresh.Enable);
    fresh.enableDefault = true;
    fresh.Init();  // once only
    EXPECT_FALSE(fresh.Enable);
}

struct PieceCase {
    const char* text;
    std::vector<VibrationAction> want;
};

// Leaves actionType at its initial value, so the parser tests also rely on a new action being a
// vibration.
VibrationAction Buzz(VibrationType t) {
    VibrationAction a;
    a.vibrateType = t;
    return a;
}
VibrationAction WaitFrames(int n) {
    VibrationAction a;
    a.actionType = VibrationAction::ActionType::WaitFrame;
    a.waitFrameCount = n;
    return a;
}
VibrationAction WaitSeconds(float t) {
    VibrationAction a;
    a.actionType = VibrationAction::ActionType::WaitTime;
    a.waitTime = t;
    return a;
}

TEST(VibrationPattern, PiecesReadAsTheirActions) {
    // A number must be valid to its last character, or the whole value becomes 0: "t0.5s" waits 0
    // seconds, not 0.5, and "f2.5" waits 0 frames, not 2. Without a t or f the piece is a kind, so
    // "x" becomes kind 0, SelectionChange. The 9 is kept as given, and empty pieces yield no
    // action.
    const std::vector<PieceCase> cases{
        {"t0.5", {WaitSeconds(0.5f)}},
        {"f3", {WaitFrames(3)}},
        {"12", {Buzz(VibrationType::ImpactLight)}},
        {"1,,2", {Buzz(VibrationType::ImpactLight), Buzz(VibrationType::ImpactMedium)}},
        {",,", {}},
        {"", {}},
        {"tx", {WaitSeconds(0)}},
        {"t0.5s", {WaitSeconds(0)}},
        {"f", {WaitFrames(0)}},
        {"f2.5", {WaitFrames(0)}},
        {"x", {Buzz(VibrationType::SelectionChange)}},
        {"9", {Buzz(static_cast<VibrationType>(9))}},
        {"6,t1,0", {Buzz(VibrationType::NotificationFailure), WaitSeconds(1), Buzz(VibrationType::SelectionChange)}},
    };
    for (const PieceCase& c : cases) {
        const auto got = VibrationAction::StringToActions(c.text);
        ASSERT_EQ(got.size(), c.want.size()) << c.text;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // All four fields are compared, so those that an action doesn't use must also keep
            // their initial values.
            EXPECT_EQ(got[i].actionType, c.want[i].actionType) << c.text << " #" << i;
            EXPECT_EQ(got[i].vibrateType, c.want[i].vibrateType) << c.text << " #" << i;
            EXPECT_EQ(got[i].waitFrameCount, c.want[i].waitFrameCount) << c.text << " #" << i;
            EXPECT_FLOAT_EQ(got[i].waitTime, c.want[i].waitTime) << c.text << " #" << i;
        }
    }
}

// The frames the pattern's pulses fall on, counted from the frame it started in, and their lengths.
std::vector<std::pair<std::int64_t, int>> Pulses(VibrationScene& s, std::int64_t start) {
    std::vector<std::pair<std::int64_t, int>> out;
    for (const VibrationRequest& r : s.Requests()) out.push_back({r.frame - start, r.milliseconds});
    return out;
}

TEST(VibrationPattern, PulsesFallOnTheFramesThePatternSays) {
    struct TimingCase {
        const char* pattern;
        std::vector<std::pair<std::int64_t, int>> pulses;
    };
    // A vibration takes one frame, fN takes N, and t0.5 takes 30 at a sixtieth of a second each.
    // So "1,f3,1" pulses at 0 and 0 + 1 + 3 = 4, and "3,t0.5,3" at 0 and 31. A wait of no frames
    // costs nothing, which puts the pulse of "f0,2" on the starting frame.
    const std::vector<TimingCase> cases{
        {"0,2,0,2,0,2", {{0, 15}, {1, 30}, {2, 15}, {3, 30}, {4, 15}, {5, 30}}},  // the phone's full charge
        {"1,f3,1", {{0, 20}, {4, 20}}},
        {"3,t0.5,3", {{0, 40}, {31, 40}}},
        {"f2,2", {{2, 30}}},
        {"f0,2", {{0, 30}}},
    };
    for (const TimingCase& c : cases) {
        VibrationScene s;
        s.AddController();
        s.Run(1);
        const std::int64_t start = s.Frame();
        ASSERT_TRUE(s.game.VibrateCustomVibrate(c.pattern));
        EXPECT_TRUE(VibrationCreator::Instance().IsPlaying());
        // Sixty frames outlast the longest pattern here, whose last pulse falls on frame 31, so
        // the creator must be idle afterwards.
        s.Run(60);
        EXPECT_EQ(Pulses(s, start), c.pulses) << c.pattern;
        EXPECT_FALSE(VibrationCreator::Instance().IsPlaying()) << c.pattern;
    }
}

TEST(VibrationPattern, ARepeatingPatternRunsUntilStoppedAndOneThatNeverWaitsCannotHoldUpAFrame) {
    VibrationScene s;
    s.AddController();
    VibrationCreator::Instance().IsRepert = true;
    s.game.VibrateCustomVibrate("1,f1");
    s.Run(9);
    // One pass is a pulse frame and a waiting frame. The pulses fall on frames 0, 2, 4, 6 and 8,
    // which makes five.
    EXPECT_EQ(s.Requests().size(), 5u);  // every other frame
    VibrationCreator::Instance().Stop();
    EXPECT_FALSE(VibrationCreator::Instance().IsPlaying());
    s.Run(10);
    EXPECT_EQ(s.Requests().size(), 5u);

    // Only waits of no frames: each pass still gives the frame back.
    s.game.VibrateCustomVibrate("f0,f0");
    // Repeating is still on from above. If a pass could end without yielding, the first of these
    // frames would never return.
    s.Run(5);
    EXPECT_TRUE(VibrationCreator::Instance().IsPlaying());
    VibrationCreator::Instance().Stop();
    // Nothing to play: nothing starts.
    s.game.VibrateCustomVibrate(",,");
    EXPECT_FALSE(VibrationCreator::Instance().IsPlaying());
}

TEST(VibrationPattern, APatternStartedWhileAnotherPlaysRunsAlongsideIt) {
    VibrationScene s;
    s.AddController();
    s.game.VibrateCustomVibrate("1,f5,1");
    s.Run(2);
    s.game.VibrateCustomVibrate("3,3");
    s.Run(10);
    std::vector<int> lengths;
    for (const VibrationRequest& r : s.Requests()) lengths.push_back(r.milliseconds);
    // The first pattern pulses on frame 0 and again on 0 + 1 + 5 = 6. The second starts on frame 2
    // and pulses on 2 and 3, so its two 40 ms pulses land between the two of 20 ms.
    EXPECT_EQ(lengths, (std::vector<int>{20, 40, 40, 20}));
}

TEST(VibrationPattern, PatternsStopWithTheirHostAndNeedOne) {
    VibrationScene s;
    EXPECT_FALSE(s.game.VibrateCustomVibrate("1"));
    EXPECT_TRUE(engine::Log::Contains("no game controller"));
    // This controller has no tag, so the host must come from SetPatternHost.
    auto& host = s.scene.CreateObject("manager").AddComponent<Controller>();
    s.game.SetPatternHost(host);
    EXPECT_TRUE(s.game.VibrateCustomVibrate("1,f3,1"));
    s.scene.DestroyImmediate(host.GetGameObject());
    s.Run(10);
    // The first pulse went out at the start. The second was due four frames later, but the pattern
    // ended with its host.
    EXPECT_EQ(s.Requests().size(), 1u);
    EXPECT_FALSE(VibrationCreator::Instance().IsPlaying());
}

}  // namespace
