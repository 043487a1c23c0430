#pragma once
// The screens' sound requests by name; nothing when the scene has no audio manager.
#include <string_view>

#include "game/feedback/audio_manager.h"

namespace screen_sounds {

inline void Play(std::string_view name, float volume) {
    if (!QuillonUtilities::AudioManager::HasInstance()) return;
    if (auto* audio = QuillonUtilities::AudioManager::Instance()) audio->PlayOneShot(name, volume, 1.0f);
}

}  // namespace screen_sounds
