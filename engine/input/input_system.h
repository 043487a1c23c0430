#pragma once
// The touch model: one finger (the first touch), sampled once per frame in phase 2.
//
// Feeding: PressDown / MoveTo / Release queue raw events in virtual-screen pixels (bottom-left
// origin, see virtual_screen.h). The window pushes SDL finger and mouse events; scripts and tests
// push through an InputSource or directly between frames.
//
// Sampling turns the queue into one phase per frame and never loses a press or a release: a
// down and an up queued in the same frame read Began this frame and Ended the next. Moves queued
// in one frame merge into one Moved with the final position.
#include <deque>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/scene_system.h"
#include "engine/input/input_source.h"
#include "engine/input/touch.h"

namespace engine {

class InputSystem : public SceneSystem {
public:
    // --- feeding (applied at the next sampling, in order) ---
    void PressDown(glm::vec2 position);
    void MoveTo(glm::vec2 position);
    // Lifts the finger at `position`, or where it last was.
    void Release(glm::vec2 position);
    void Release();
    // The system took the touch away (window focus lost); reads as Canceled.
    void Cancel();
    // Sources are fed in the order added, before each sampling. The system owns them.
    InputSource& AddSource(std::unique_ptr<InputSource> source);

    // --- reading (the state sampled this frame) ---
    // 1 while a finger is down or was lifted this frame, else 0.
    int TouchCount() const { return current_.phase == TouchPhase::None ? 0 : 1; }
    // The touch at `index` (only 0 exists); a none touch for any other index.
    Touch GetTouch(int index) const { return index == 0 ? current_ : Touch{}; }
    TouchPhase Phase() const { return current_.phase; }
    // The last known finger position (kept after release, like a mouse position).
    glm::vec2 Position() const { return current_.phase == TouchPhase::None ? lastPosition_ : current_.position; }
    bool IsTouching() const;
    // Events queued and not yet sampled.
    std::size_t PendingCount() const { return queue_.size(); }

    void SampleInput(Scene& scene) override;
    // Samples without sources; tests that drive input by hand use it.
    void Sample();

private:
    enum class Kind { Down, Move, Up, Cancel };
    struct Event {
        Kind kind;
        glm::vec2 position;
    };

    std::deque<Event> queue_;
    std::vector<std::unique_ptr<InputSource>> sources_;
    Touch current_;
    bool down_ = false;          // the finger is down after the events sampled so far
    glm::vec2 lastPosition_{0.0f};
    glm::vec2 queuedPosition_{0.0f};  // where the finger is after every queued event
};

}  // namespace engine
