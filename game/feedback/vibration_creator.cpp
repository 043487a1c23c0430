/*
 * Runs each pattern as a routine on the host and follows only the newest, marked by serial_. The
 * playing flag is set by Play and cleared by Stop or by the newest run when it ends.
 */
#include "game/feedback/vibration_creator.h"

#include "engine/core/frame_time.h"

// The handle is asked too, because a routine stopped along with its host never reaches the line in
// Run that clears the flag.
bool VibrationCreator::IsPlaying() const { return isPlaying_ && running_.IsRunning(); }

engine::Routine VibrationCreator::Run(VibrationCreator& creator, std::vector<VibrationAction> actions, unsigned long serial) {
    do {
        const engine::FrameTime& time = co_await engine::CurrentTime{};
        const std::int64_t passBegan = time.frameCount;
        for (const VibrationAction& action : actions) co_await action.Play();
        // IsRepert is read at the end of a pass, so clearing it lets the current pass finish.
        if (creator.IsRepert && time.frameCount == passBegan) co_await engine::NextFrame();
    } while (creator.IsRepert);
    // If pattern 1 ends while pattern 2 plays, serial 1 differs from serial_ 2 and the flag stays
    // set.
    if (creator.serial_ == serial) creator.isPlaying_ = false;
}

void VibrationCreator::Play(std::vector<VibrationAction> actions, engine::Component& host) {
    if (actions.empty()) return;
    isPlaying_ = true;
    mono_ = &host;
    running_ = host.StartRoutine(Run(*this, std::move(actions), ++serial_));
}

void VibrationCreator::Stop() {
    if (!isPlaying_) return;
    isPlaying_ = false;
    if (engine::Component* host = mono_.Get()) host->StopRoutine(running_);
}
