// Sound files: 16-bit WAV in and out, refused with a reason naming the file when malformed, and
// clips read by name from the content folder without leaving it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/clip_files.h"
#include "engine/audio/wav_file.h"
#include "engine/platform/folders.h"
#include "engine/platform/resources.h"

namespace {

namespace fs = std::filesystem;
using engine::ClipLoad;

// Builds a well-formed file in memory. The samples are taken by value so that tests can pass a
// braced list.
std::vector<std::uint8_t> Bytes(int rate, int channels, std::vector<std::int16_t> samples) {
    return engine::EncodeWav16(rate, channels, samples);
}

TEST(WavFile, SixteenBitSamplesSurviveARoundTrip) {
    // Both ends of the 16-bit range are included, where a wrong scale would clip or wrap. Eight
    // samples in two channels make four frames.
    const std::vector<std::int16_t> stereo{0, 1, -1, 32767, -32768, 1234, -4321, 77};
    auto read = engine::DecodeWav(Bytes(22050, 2, stereo), "pair", "pair.wav");
    ASSERT_TRUE(read.clip) << read.error;
    EXPECT_EQ(read.clip->SampleRate(), 22050);
    EXPECT_EQ(read.clip->Channels(), 2);
    EXPECT_EQ(read.clip->FrameCount(), 4u);
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        EXPECT_EQ(engine::ToPcm16(read.clip->Samples()[i]), stereo[i]) << i;
    }
    // Frame 1, channel 1 is the fourth sample, 32767. Dividing by 32768 keeps the highest value
    // just below 1, while -32768 maps to exactly -1.
    EXPECT_FLOAT_EQ(read.clip->Sample(1, 1), 32767.0f / 32768.0f);
}

TEST(WavFile, ChunksBeforeAndAfterTheSamplesAreSkipped) {
    auto bytes = Bytes(8000, 1, {100, 200, 300});
    // A "LIST" chunk of odd size (padded) between the header and "fmt ".
    const std::vector<std::uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Byte 12 is where the RIFF header ends and the first chunk begins. The size stored in that
    // header is left as it was, so the chunks must still be found with it too small.
    bytes.insert(bytes.begin() + 12, list.begin(), list.end());
    auto read = engine::DecodeWav(bytes, "x", "x.wav");
    ASSERT_TRUE(read.clip) << read.error;
    EXPECT_EQ(read.clip->FrameCount(), 3u);
}

// A way to damage a good file in place, and a part of the message that the damage must produce.
struct BadFile {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    const char* reason;
};

TEST(WavFile, MalformedFilesAreRefusedWithTheirReason) {
    // The offsets follow the plain 44-byte WAV header: format at 20, channels at 22, rate at 24,
    // bits at 34 and the data tag at 36. In the cut file the data chunk still declares 8 bytes
    // while 5 remain.
    const std::vector<BadFile> cases{
        {"not riff", [](auto& b) { b[0] = 'X'; }, "not a RIFF/WAVE file"},
        {"cut short", [](auto& b) { b.resize(b.size() - 3); }, "runs past the end"},
        {"8-bit", [](auto& b) { b[34] = 8; }, "8-bit samples"},
        {"three channels", [](auto& b) { b[22] = 3; }, "3 channels"},
        {"compressed", [](auto& b) { b[20] = 2; }, "sample format 2"},
        {"no data", [](auto& b) { b[36] = 'D'; }, "no data chunk"},
        {"empty", [](auto& b) { b.clear(); }, "not a RIFF/WAVE file"},
        {"silly rate", [](auto& b) { b[24] = 1; b[25] = 0; b[26] = 0; }, "sample rate 1 is outside"},
    };
    for (const BadFile& c : cases) {
        // Each case starts from a fresh file, so that the damage does not add up.
        auto bytes = Bytes(22050, 1, {1, 2, 3, 4});
        c.spoil(bytes);
        auto read = engine::DecodeWav(bytes, "bad", "sounds/bad.wav");
        EXPECT_FALSE(read.clip) << c.name;
        EXPECT_NE(read.error.find("sounds/bad.wav: "), std::string::npos) << c.name << ": " << read.error;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.name << ": " << read.error;
    }
}

class ContentClips : public ::testing::Test {
protected:
    void SetUp() override {
        // The content root is shared by the whole process, so the old one is kept and put back for
        // the tests that follow.
        previous_ = engine::Resources::ContentRoot();
        root_ = *engine::MakeTemporaryFolder("wattway-clips");
        fs::create_directories(root_ / "sounds");
        engine::Resources::SetContentRoot(root_);
    }
    void TearDown() override {
        // Restored before the folder is deleted, so the root does not point at a folder that is
        // gone.
        engine::Resources::SetContentRoot(previous_);
        fs::remove_all(root_);
    }
    fs::path previous_, root_;
};

TEST_F(ContentClips, NamesAreFilesInTheSoundFolder) {
    const std::vector<std::int16_t> samples{5, 6, 7};
    ASSERT_TRUE(engine::WriteWav16(root_ / "sounds" / "Tap.wav", 22050, 1, samples));
    // The file exists but cannot be decoded, which must be told apart from a file that is absent.
    std::ofstream(root_ / "sounds" / "Broken.wav") << "not a sound";
    std::ofstream(root_ / "secret.wav") << "outside";

    ClipLoad tap = engine::LoadContentClip("Tap");
    ASSERT_EQ(tap.status, ClipLoad::Status::Loaded) << tap.error;
    EXPECT_EQ(tap.clip->Name(), "Tap");
    EXPECT_EQ(tap.clip->FrameCount(), 3u);

    EXPECT_EQ(engine::LoadContentClip("Nothing").status, ClipLoad::Status::Missing);
    ClipLoad broken = engine::LoadContentClip("Broken");
    EXPECT_EQ(broken.status, ClipLoad::Status::Invalid);
    EXPECT_NE(broken.error.find("Broken.wav"), std::string::npos) << broken.error;
    // No "sub" folder exists, yet the answer is Invalid and not Missing: a name with a separator
    // in it is refused for its form.
    for (const char* name : {"../secret", "..", "", "sub/Tap", "sub\\Tap"}) {
        ClipLoad outside = engine::LoadContentClip(name);
        EXPECT_EQ(outside.status, ClipLoad::Status::Invalid) << name;
        EXPECT_FALSE(outside.clip) << name;
    }
}

}  // namespace
