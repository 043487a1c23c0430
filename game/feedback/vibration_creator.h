#pragma once
// Plays vibration patterns (lists of VibrationAction) as routines on a host component, so they
// stop with it. A pattern started while another plays runs alongside it; IsPlaying and Stop are
// about the newest one.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/feedback/vibration_action.h"
#include "game/kit/singleton.h"

class VibrationCreator : public QuillonUtilities::Singleton<VibrationCreator> {
public:
    // Play the pattern again from its start each time it ends, until stopped.
    bool IsRepert = false;

    bool IsPlaying() const;
    // Starts the pattern on `host`. An empty pattern plays nothing. A repeating pass that did not
    // wait at all (only "f0" pieces) waits one frame before it starts again, so a pattern can
    // never hold up a frame.
    void Play(std::vector<VibrationAction> actions, engine::Component& host);
    void Stop();

private:
    friend class QuillonUtilities::Singleton<VibrationCreator>;
    VibrationCreator() = default;
    static engine::Routine Run(VibrationCreator& creator, std::vector<VibrationAction> actions, unsigned long serial);

    bool isPlaying_ = false;
    unsigned long serial_ = 0;  // which pattern is the newest
    engine::RoutineHandle running_;
    engine::Handle<engine::Component> mono_;
};
