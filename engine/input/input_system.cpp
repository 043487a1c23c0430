/*
 * Queues raw press, move, release and cancel events and turns them into one touch state per frame.
 * SampleInput lets the sources push their events first, then Sample takes from the front of the
 * queue only what fits into a single phase and leaves the rest for later frames. Whether the
 * finger is down carries over between samplings and decides how the next events are read.
 */
#include "engine/input/input_system.h"

#include <utility>

namespace engine {

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::None: return "None";
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "None";
}

// The queued position is updated on pushing, not on sampling, so a Release without a position
// lifts at the newest queued point even if no frame has read it yet.
void InputSystem::PressDown(glm::vec2 position) {
    queue_.push_back({Kind::Down, position});
    queuedPosition_ = position;
}

void InputSystem::MoveTo(glm::vec2 position) {
    queue_.push_back({Kind::Move, position});
    queuedPosition_ = position;
}

void InputSystem::Release(glm::vec2 position) {
    queue_.push_back({Kind::Up, position});
    queuedPosition_ = position;
}

void InputSystem::Release() { Release(queuedPosition_); }

void InputSystem::Cancel() { queue_.push_back({Kind::Cancel, queuedPosition_}); }

InputSource& InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    sources_.push_back(std::move(source));
    return *sources_.back();
}

// False in the frame of Ended or Canceled, although TouchCount is still 1 there.
bool InputSystem::IsTouching() const {
    return current_.phase == TouchPhase::Began || current_.phase == TouchPhase::Moved ||
           current_.phase == TouchPhase::Stationary;
}

void InputSystem::SampleInput(Scene& scene) {
    for (auto& source : sources_) source->Feed(*this, scene);
    Sample();
}

void InputSystem::Sample() {
    const glm::vec2 before = current_.phase == TouchPhase::None ? lastPosition_ : current_.position;
    Touch next;
    if (!down_) {
        // Up: wait for a press; moves and releases without a press mean nothing.
        while (!queue_.empty() && queue_.front().kind != Kind::Down) queue_.pop_front();
        if (!queue_.empty()) {
            next.phase = TouchPhase::Began;
            next.position = queue_.front().position;
            queue_.pop_front();
            down_ = true;
        }
    } else {
        glm::vec2 position = current_.position;
        bool moved = false;
        while (!queue_.empty() && queue_.front().kind == Kind::Move) {
            // Any step away counts: going from 5 to 9 and back to 5 in one frame reads as Moved
            // with a zero delta.
            moved = moved || queue_.front().position != position;
            position = queue_.front().position;
            queue_.pop_front();
        }
        next.position = position;
        if (!queue_.empty() && queue_.front().kind == Kind::Down) {
            // A second press while down: the first finger is still the one we follow.
            queue_.pop_front();
        }
        if (!queue_.empty() && (queue_.front().kind == Kind::Up || queue_.front().kind == Kind::Cancel)) {
            // Moves merged just before a release get no Moved of their own. From (1, 1), a move to
            // (3, 1) and a release at (4, 1) read as Ended at (4, 1) with a delta of (3, 0).
            next.phase = queue_.front().kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            next.position = queue_.front().position;
            queue_.pop_front();
            down_ = false;
        } else {
            next.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
    }
    if (next.phase == TouchPhase::None) {
        // This clears the position too, which is why Position() falls back to lastPosition_ when
        // there is no touch.
        current_ = Touch{};
        return;
    }
    next.deltaPosition = next.phase == TouchPhase::Began ? glm::vec2(0.0f) : next.position - before;
    next.tapCount = 1;
    current_ = next;
    lastPosition_ = next.position;
}

}  // namespace engine
