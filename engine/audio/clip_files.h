#pragma once
// Sound clips by name from the content folder: the clip "Coin" is content/sounds/Coin.wav.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

struct ClipLoad {
    enum class Status { Loaded, Missing, Invalid };
    Status status = Status::Missing;
    std::shared_ptr<AudioClip> clip;  // set when Loaded
    std::string error;                      // for Invalid: the file and what is wrong with it
};

inline constexpr std::string_view kSoundFolder = "sounds";

// Reads the clip `name` from content/sounds/. A name that is empty or could leave that folder
// ("/", "\\", "..", a NUL) is Invalid without touching the file system. Nothing is logged; the
// caller decides what a missing or broken clip means.
ClipLoad LoadContentClip(std::string_view name);

}  // namespace engine
