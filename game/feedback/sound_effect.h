#pragma once
// A pooled sound source for effects, with a one-shot that reports its end.
#include <functional>

#include "engine/core/routine.h"
#include "game/feedback/my_audio_source.h"

namespace QuillonUtilities {

class SoundEffect : public MyAudioSource {
public:
    using MyAudioSource::PlayOneShot;
    // Plays the clip once, then, from the first frame on which the source no longer plays (it
    // looks once a frame), calls `onEnd`; a Stop counts as the end. Deactivating the source (as
    // returning it to the pool does) drops the wait.
    void PlayOneShot(std::function<void()> onEnd);

private:
    engine::RoutineHandle endWatch_;
};

}  // namespace QuillonUtilities
