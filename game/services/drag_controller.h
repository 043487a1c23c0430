#pragma once
// The drag controller as the player facade resets it for each stage.
namespace flow {

class IDragController {
public:
    virtual ~IDragController() = default;
    // No plug-in listener, no dragged plug, not dragging, no dragging time, no mouse found.
    virtual void ResetForNewStage() = 0;
};

}  // namespace flow
