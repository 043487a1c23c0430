/*
 * Adds an end callback to the one-shot by running a routine that waits until IsPlaying turns
 * false.
 */
#include "game/feedback/sound_effect.h"

namespace QuillonUtilities {
namespace {

engine::Routine CallWhenQuiet(SoundEffect& effect, std::function<void()> onEnd) {
    engine::Until quiet{[&effect] { return !effect.IsPlaying(); }};
    co_await quiet;
    if (onEnd) onEnd();
}

}  // namespace

void SoundEffect::PlayOneShot(std::function<void()> onEnd) {
    PlayOneShot();
    // One watch at a time: a new shot drops the callback of an earlier one still waiting.
    StopRoutine(endWatch_);
    endWatch_ = StartRoutine(CallWhenQuiet(*this, std::move(onEnd)));
}

}  // namespace QuillonUtilities
