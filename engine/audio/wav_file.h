#pragma once
// RIFF/WAVE files of 16-bit PCM samples, mono or stereo: the form of the game's sound clips.
// Reading checks every size against the file, so a cut or malformed file gives an error naming
// what is wrong rather than a clip of garbage.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

struct WavReadResult {
    std::shared_ptr<AudioClip> clip;  // none on failure
    bool missing = false;                   // the file does not exist
    std::string error;                      // why it failed, naming the file
};

// The clip in `bytes`, named `name`; `source` names the data in error texts.
WavReadResult DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name, const std::string& source);
WavReadResult ReadWav(const std::filesystem::path& file, const std::string& name);

// A 16-bit PCM file of `samples` (frame by frame, `channels` per frame).
std::vector<std::uint8_t> EncodeWav16(int sampleRate, int channels, std::span<const std::int16_t> samples);
// Writes EncodeWav16's bytes; false (and a log line naming the file) when the file cannot be written.
bool WriteWav16(const std::filesystem::path& file, int sampleRate, int channels, std::span<const std::int16_t> samples);

// [-1, 1] to 16 bits (x 32768, the inverse of reading), clamping what lies outside; NaN is silence.
std::int16_t ToPcm16(float sample);

}  // namespace engine
