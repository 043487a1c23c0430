// The sound service in a scene: named clips on pooled sources, the stored switch read at play
// time, reserved sources handed back (also when their owner dies), the music source, and every
// clip the game names present in the content folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/clip_files.h"
#include "engine/audio/wav_file.h"
#include "engine/platform/folders.h"
#include "engine/platform/resources.h"
#include "feedback_scene.h"
#include "game/feedback/audio_manager.h"
#include "game/persistence/my_player_prefs.h"

namespace {

namespace fs = std::filesystem;
using feedback_test::FeedbackScene;
using QuillonUtilities::AudioManager;
using QuillonUtilities::SoundEffect;

// 44100 / 60 is exactly 735, so whole game frames and output frames line up with no remainder, and
// the capture lengths below are multiples of it.
constexpr std::size_t kOutPerFrame = 735;  // 44100 Hz out, 60 frames a second

// An empty component to stand as the owner of reserved sources. Only its lifetime matters.
class Owner : public engine::Component {};

// The base is constructed before the member initialiser runs, so the audio system and the
// templates are in the scene by the time Instance() is asked for the manager.
struct AudioScene : FeedbackScene {
    AudioManager* manager = AudioManager::Instance();

    QuillonUtilities::SoundEffectPool& Pool() { return *manager->soundEffectPool; }
    std::size_t InUse() { return Pool().ActiveInstanceList().size(); }
    // Frames from a play to the return of its source: the mixer ends the clip in the frame whose
    // output reaches its end, and the source sees that on the next frame.
    static int FramesToReturn(const engine::AudioClip& clip) {
        // Holds for pitch 1 only. A clip of 2205 samples at 22050 Hz gives 2205 * 44100 / 22050 =
        // 4410 output frames; 4410 / 735 = 6 game frames, plus one for the source to notice, makes
        // 7.
        const double out = static_cast<double>(clip.FrameCount()) * 44100.0 / clip.SampleRate();
        return static_cast<int>(std::ceil(out / kOutPerFrame)) + 1;
    }
};

TEST(AudioManager, IsMadeFromItsTemplateWithMusicPoolAndPreloadedClips) {
    AudioScene s;
    ASSERT_NE(s.manager, nullptr);
    EXPECT_TRUE(s.manager->backgroundMusic);
    ASSERT_TRUE(s.manager->soundEffectPool);
    EXPECT_EQ(s.Pool().MaxCount(), 8);
    // The pool is already filled to its maximum before anything has been played.
    EXPECT_EQ(s.Pool().IdleCount(), 8u);
    EXPECT_TRUE(s.manager->IsAvailable());
    for (const std::string& name : s.manager->preloadAudioClipNames) EXPECT_TRUE(s.manager->GetClip(name)) << name;
}

TEST(AudioManager, OneShotPlaysTheClipAtItsVolumeAndItsSourceComesBackWhenItEnds) {
    AudioScene s;
    // Capture starts before the play, so that index 0 of the output is the first sample of the
    // clip.
    s.audio.SetCapture(kOutPerFrame * 20);
    auto clip = s.manager->GetClip("Tap");
    ASSERT_TRUE(clip);
    s.manager->PlayOneShot("Tap", 0.2f, 1.0f);
    EXPECT_EQ(s.InUse(), 1u);
    const int frames = AudioScene::FramesToReturn(*clip);
    // Checking on both sides of the last frame pins the return to one exact frame: still out one
    // frame before, back on the next.
    s.Run(frames - 1);
    EXPECT_EQ(s.InUse(), 1u);
    s.Run(1);
    EXPECT_EQ(s.InUse(), 0u);

    // 22050 Hz clip on 44100 Hz output: every other output frame is a clip sample.
    const std::vector<float> out = s.audio.TakeCaptured();
    for (std::size_t j = 0; j < clip->FrameCount(); ++j) {
        // The output is interleaved stereo, so two output frames per clip sample times two
        // channels gives a step of 4. Sample 3 is at out[12] on the left and out[13] on the right;
        // a mono clip sounds equally in both.
        ASSERT_NEAR(out[4 * j], clip->Sample(j, 0) * 0.2f, 1e-6) << j;
        ASSERT_NEAR(out[4 * j + 1], clip->Sample(j, 0) * 0.2f, 1e-6) << j;
    }
}

TEST(AudioManager, PitchTwoPlaysTheClipTwiceAsFast) {
    AudioScene s;
    s.audio.SetCapture(kOutPerFrame * 20);
    auto clip = s.manager->GetClip("Outlet");
    ASSERT_TRUE(clip);
    s.manager->PlayOneShot("Outlet", 0.3f, 2.0f);  // a plug going in
    s.Run(5);
    const std::vector<float> out = s.audio.TakeCaptured();
    // Pitch 2 steps through 22050 * 2 = 44100 clip samples a second, one per output frame, so
    // sample j sits at 2 * j with no frames in between.
    for (std::size_t j = 0; j < clip->FrameCount(); ++j) ASSERT_NEAR(out[2 * j], clip->Sample(j, 0) * 0.3f, 1e-6) << j;
    // The output frame right after the last clip sample has to be silent, which shows the clip did
    // not run on.
    EXPECT_EQ(out[2 * clip->FrameCount()], 0.0f);
}

TEST(AudioManager, TwoOneShotsAtOnceUseTwoSources) {
    AudioScene s;
    s.manager->PlayOneShot("Coin", 0.35f, 1.0f);
    s.manager->PlayOneShot("Coin", 0.35f, 1.0f);
    EXPECT_EQ(s.InUse(), 2u);
    EXPECT_EQ(s.audio.GetMixer().PlayingVoiceCount(), 2u);
    // Both plays began in the same frame with the same clip, so one wait covers both returns.
    s.Run(AudioScene::FramesToReturn(*s.manager->GetClip("Coin")));
    EXPECT_EQ(s.InUse(), 0u);
}

TEST(AudioManager, UnderLoadThePoolGrowsAndShrinksBackWhenSourcesReturn) {
    AudioScene s;
    // Two plays more than the maximum of 8: the pool makes extra sources instead of refusing a
    // play or cutting off an earlier one.
    for (int i = 0; i < 10; ++i) s.manager->PlayOneShot("Tap", 0.2f, 1.0f);
    EXPECT_EQ(s.InUse(), 10u);
    EXPECT_EQ(s.Pool().InstanceList().size(), 10u);
    s.Run(10 * 60 + 5);  // past a clean-up
    EXPECT_EQ(s.InUse(), 0u);
    EXPECT_EQ(s.Pool().InstanceList().size(), 8u);
}

TEST(AudioManager, SoundOffStillTakesAndReturnsASourceButPlaysAtVolumeZero) {
    AudioScene s;
    s.manager->SetEnable(false);
    EXPECT_FALSE(s.manager->IsAvailable());
    // The default passed here is true, so a false result can only come from a value that SetEnable
    // stored.
    EXPECT_FALSE(MyPlayerPrefs::LoadBool("IsAvailableAudio", true));
    s.audio.SetCapture(kOutPerFrame * 20);
    s.manager->PlayOneShot("Coin", 0.35f, 1.0f);
    EXPECT_EQ(s.InUse(), 1u);
    // The voice really runs in the mixer, so the source is held and returned with the same timing
    // as when sound is on.
    EXPECT_EQ(s.audio.GetMixer().PlayingVoiceCount(), 1u);
    s.Run(AudioScene::FramesToReturn(*s.manager->GetClip("Coin")));
    EXPECT_EQ(s.InUse(), 0u);
    for (float v : s.audio.TakeCaptured()) ASSERT_EQ(v, 0.0f);
}

TEST(AudioManager, SwitchingSoundOffLeavesAPlayingLoopAloneUntilItIsPlayedAgain) {
    AudioScene s;
    auto& owner = s.scene.CreateObject("fan").AddComponent<Owner>();
    SoundEffect* fan = s.manager->GetSoundEffect("Fan", 0.1f, 1.0f, owner);
    ASSERT_NE(fan, nullptr);
    // Reserving a source sets it up but does not start it; the caller decides when to play.
    EXPECT_FALSE(fan->IsPlaying());
    EXPECT_FLOAT_EQ(fan->DefaultVolume, 0.1f);
    fan->SetLoop(true);
    fan->Play();
    s.manager->SetEnable(false);
    s.Run(120);  // two seconds of a one-second loop
    EXPECT_TRUE(fan->IsPlaying());
    // The switch is read by Play alone, so a loop started earlier keeps the volume it was given
    // then.
    EXPECT_FLOAT_EQ(fan->Volume(), 0.1f);
    fan->Stop();
    fan->Play();
    // This Play reads the switch again and finds it off. DefaultVolume is what lets the later Play
    // get back to 0.1.
    EXPECT_FLOAT_EQ(fan->Volume(), 0.0f);
    s.manager->SetEnable(true);
    // Played again without a Stop: a source that is already running also picks up the new switch
    // value.
    fan->Play();
    EXPECT_FLOAT_EQ(fan->Volume(), 0.1f);
    // A loop has no end of its own, so handing it back must stop it as well.
    s.manager->ReturnSoundEffect(fan);
    EXPECT_FALSE(fan->IsPlaying());
    EXPECT_EQ(s.InUse(), 0u);
}

TEST(AudioManager, AReservedSourceComesBackWhenItsOwnerIsDestroyed) {
    AudioScene s;
    engine::GameObject& stageObject = s.scene.CreateObject("blender");
    auto& owner = stageObject.AddComponent<Owner>();
    SoundEffect* sound = s.manager->GetSoundEffect("Fan", 0.1f, 1.0f, owner);
    ASSERT_NE(sound, nullptr);
    // Looping rules out a return because the clip ended: the zero counts below can only come from
    // the owner's death.
    sound->SetLoop(true);
    sound->Play();
    s.Run(3);
    EXPECT_EQ(s.manager->ReservedCount(), 1u);
    s.scene.Destroy(stageObject);  // the stage goes at the end of the frame
    s.Run(2);
    EXPECT_EQ(s.manager->ReservedCount(), 0u);
    EXPECT_EQ(s.InUse(), 0u);
    // The voice must go too, or the loop would sound on with nobody left to stop it.
    EXPECT_EQ(s.audio.GetMixer().PlayingVoiceCount(), 0u);
}

TEST(AudioManager, HandingASourceBackTwiceNeverLetsTwoCallersShareIt) {
    AudioScene s;
    auto& owner = s.scene.CreateObject("owner").AddComponent<Owner>();
    SoundEffect* first = s.manager->GetSoundEffect("Mixer", 0.3f, 1.0f, owner);
    s.manager->ReturnSoundEffect(first);
    // If this second return put the source on the idle list again, a and b below would be the same
    // source, and stopping one would silence the other.
    s.manager->ReturnSoundEffect(first);
    s.manager->ReturnSoundEffect(nullptr);
    SoundEffect* a = s.manager->GetSoundEffect("Mixer", 0.3f, 1.0f, owner);
    SoundEffect* b = s.manager->GetSoundEffect("Mixer", 0.3f, 1.0f, owner);
    EXPECT_NE(a, b);
    EXPECT_EQ(s.InUse(), 2u);
}

TEST(AudioManager, MusicPlaysUntilStoppedAndStopsWithTheManager) {
    AudioScene s;
    s.manager->PlayBGM("Fan", 0.5f, 1.0f);
    // 90 frames are 1.5 seconds, longer than the one-second clip, so music that still plays must
    // be looping.
    s.Run(90);
    EXPECT_TRUE(s.manager->IsPlayingBGM());
    s.manager->StopBGM();
    EXPECT_FALSE(s.manager->IsPlayingBGM());
    s.manager->PlayBGM("Fan", 0.5f, 1.0f);
    s.scene.DestroyImmediate(*s.manager);
    // The manager is gone at this point, so the mixer is asked instead of IsPlayingBGM.
    EXPECT_EQ(s.audio.GetMixer().PlayingVoiceCount(), 0u);
}

// Points the content root at an empty folder for one test. The root is shared by the whole
// process, so it has to be put back or later tests would look for their clips here. SetUp runs
// before the test body, so an AudioScene made there already sees the empty folder.
class TemporaryContent : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::Resources::ContentRoot();
        root_ = *engine::MakeTemporaryFolder("wattway-feedback");
        fs::create_directories(root_ / "sounds");
        fs::create_directories(root_ / "settings");
        engine::Resources::SetContentRoot(root_);
    }
    void TearDown() override {
        // The root is restored first, so that it never names a deleted folder.
        engine::Resources::SetContentRoot(previous_);
        fs::remove_all(root_);
    }
    fs::path previous_, root_;
};

TEST_F(TemporaryContent, AMissingClipDoesNothingAndIsLookedForAgain) {
    AudioScene s;
    s.manager->PlayOneShot("Later", 0.5f, 1.0f);
    EXPECT_EQ(s.InUse(), 0u);
    // A caller gets null for a missing clip, not a silent source, and must check for it.
    EXPECT_EQ(s.manager->GetSoundEffect("Later", 0.5f, 1.0f, *s.manager), nullptr);
    const std::vector<std::int16_t> samples(2205, 1000);
    ASSERT_TRUE(engine::WriteWav16(root_ / "sounds" / "Later.wav", 22050, 1, samples));
    // The same manager finds the file now, so a miss is not remembered. The clip lasts 2205 /
    // 22050 = 0.1 seconds and no frame is run, so its source is still out.
    s.manager->PlayOneShot("Later", 0.5f, 1.0f);
    EXPECT_EQ(s.InUse(), 1u);
}

TEST_F(TemporaryContent, ABrokenClipIsReportedOnceAndPlaysNothing) {
    AudioScene s;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the first play.
    std::ofstream(root_ / "sounds" / "Bad.wav") << "RIFF, but no more";
    for (int i = 0; i < 3; ++i) s.manager->PlayOneShot("Bad", 0.5f, 1.0f);
    EXPECT_EQ(s.InUse(), 0u);
    int lines = 0;
    // Each comparison adds 0 or 1. Three plays must leave one line, and the capture was cleared
    // when the scene was made, so lines from earlier tests do not count.
    for (const auto& line : engine::Log::Captured()) lines += line.text.find("sound \"Bad\" cannot play") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Every clip the game plays by name.
const char* const kGameClips[] = {"Outlet", "Phone", "TV",     "Toaster", "Mixer", "Fan",           "Mouse", "MouseSqueak", "Grab1",
                                  "MetalHit", "Spring", "Cannon", "Coin",    "TreasureChest", "Tap", "Fail",  "Completed"};

TEST(GameClips, EveryClipTheGameNamesIsAShortMonoClipInTheContentFolder) {
    for (const char* name : kGameClips) {
        engine::ClipLoad load = engine::LoadContentClip(name);
        // An ASSERT, because the checks below dereference the clip, which needs a successful load.
        ASSERT_EQ(load.status, engine::ClipLoad::Status::Loaded) << name << ": " << load.error;
        EXPECT_EQ(load.clip->Channels(), 1) << name;
        EXPECT_EQ(load.clip->SampleRate(), 22050) << name;
        EXPECT_GT(load.clip->Duration(), 0.02) << name;
        EXPECT_LE(load.clip->Duration(), 1.5) << name;
    }
}

TEST(GameClips, TheFilesAreWhatTheirGeneratorMakes) {
    // The generator is expected in the same folder as the game's binary, so it has to be built
    // before this test runs.
    const fs::path soundgen = fs::path(WATTWAY_BINARY).parent_path() / "soundgen";
    ASSERT_TRUE(fs::exists(soundgen)) << soundgen;
    const std::string command = soundgen.string() + " --check " + (fs::path(WATTWAY_SOURCE_DIR) / "content" / "sounds").string();
    EXPECT_EQ(std::system(command.c_str()), 0) << "regenerate with: cmake --build <build> --target sounds";
}

}  // namespace
