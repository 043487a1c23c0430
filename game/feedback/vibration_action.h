#pragma once
// One step of a vibration pattern, and the pattern text it is read from.
//
// The text is split at commas; empty pieces are skipped. A piece that starts with a digit vibrates
// the kind of that number (only the first character counts: "12" is kind 1). "t<seconds>" waits
// that long in game time, "f<frames>" waits that many frames; an argument that does not read as a
// number waits 0. Any other piece vibrates SelectionChange.
//   "0,2,0,2,0,2"   six pulses on six consecutive frames, alternating 15 ms and 30 ms
//   "4,t0.5,6"      success, half a second, failure
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "game/feedback/vibration_type.h"

class VibrationAction {
public:
    enum class ActionType { Vibrate = 0, WaitFrame = 1, WaitTime = 2 };

    VibrationType vibrateType = VibrationType::SelectionChange;
    ActionType actionType = ActionType::Vibrate;
    int waitFrameCount = 0;
    float waitTime = 0.0f;

    static std::vector<VibrationAction> StringToActions(std::string_view text);

    // A vibration and one frame's wait, or the wait. Resumes at once (without waiting) for a frame
    // wait of 0 or less.
    engine::Routine Play() const;
};
