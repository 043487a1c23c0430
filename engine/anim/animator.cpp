/*
 * Runs one current state at a time and feeds its pose function a time and a weight. Play and
 * CrossFade both lead to Enter, which resets the clock and the fade, poses the object and then
 * tells the state's behaviours. Update moves the same clock and fade on and poses again. The
 * current state is kept by name and looked up on each use, so it survives changes to the state
 * list.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_time.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void Animator::AddState(State state) {
    // Update divides by the length, so it has to be above zero.
    if (state.length <= 0.0f) state.length = 1e-3f;
    for (auto& s : states_) {
        if (s.name == state.name) {
            // Replacing in place keeps names unique; if this is the current state, it goes on from
            // the time already reached.
            s = std::move(state);
            return;
        }
    }
    states_.push_back(std::move(state));
}

bool Animator::HasState(std::string_view name) const { return Find(name) != nullptr; }

const Animator::State* Animator::Find(std::string_view name) const {
    for (const auto& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void Animator::Play(std::string_view name, float normalizedTime) {
    if (const State* s = Find(name)) {
        Enter(*s, normalizedTime, 0.0f);
    } else if (reported_.insert(std::string(name)).second) {
        // Play and CrossFade share reported_, so a missing name is logged once whichever of them
        // asks first.
        Log::Warning("animator on " + GetGameObject().Name() + " has no state " + std::string(name));
    }
}

void Animator::CrossFade(std::string_view name, float transitionSeconds) {
    if (const State* s = Find(name)) {
        Enter(*s, 0.0f, std::max(0.0f, transitionSeconds));
    } else if (reported_.insert(std::string(name)).second) {
        Log::Warning("animator on " + GetGameObject().Name() + " has no state " + std::string(name));
    }
}

void Animator::Enter(const State& state, float normalizedTime, float transition) {
    current_ = state.name;
    time_ = normalizedTime;
    transition_ = transition;
    transitionElapsed_ = 0.0f;
    weight_ = transition > 0.0f ? 0.0f : 1.0f;
    Apply();
    if (auto it = behaviours_.find(state.name); it != behaviours_.end()) {
        // A copy: a behaviour may add behaviours or enter another state.
        const auto listening = it->second;
        // If a behaviour enters another state, that entry runs in full inside this loop, and the
        // rest of this list is still called afterwards.
        for (const auto& b : listening) b->OnStateEnter(*this);
    }
}

void Animator::AddBehaviour(std::string_view state, std::shared_ptr<StateBehaviour> behaviour) {
    if (!behaviour) return;
    auto it = behaviours_.find(state);
    if (it == behaviours_.end()) it = behaviours_.emplace(std::string(state), std::vector<std::shared_ptr<StateBehaviour>>{}).first;
    it->second.push_back(std::move(behaviour));
}

void Animator::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end()) floats_.emplace(std::string(name), value);
    else it->second = value;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::SetInteger(std::string_view name, int value) {
    auto it = integers_.find(name);
    if (it == integers_.end()) integers_.emplace(std::string(name), value);
    else it->second = value;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = integers_.find(name);
    return it == integers_.end() ? 0 : it->second;
}

void Animator::SetNormalizedTime(float normalizedTime) {
    time_ = normalizedTime;
    Apply();
}

void Animator::Update() {
    const State* s = Find(current_);
    if (!s) return;
    const float dt = Time().deltaTime;
    // time_ counts clip lengths, not seconds: 0.03 s at speed 1 in a 0.6 s clip adds 0.05.
    time_ += dt * speed_ / s->length;
    if (!s->loop) time_ = std::min(time_, 1.0f);
    if (transition_ > 0.0f) {
        transitionElapsed_ += dt;
        // The fade runs on frame time alone, whatever speed_ is: 0.2 s into a 0.5 s transition the
        // weight is 0.4.
        weight_ = std::min(1.0f, transitionElapsed_ / transition_);
        if (weight_ >= 1.0f) transition_ = 0.0f;
    }
    Apply();
}

void Animator::Apply() {
    const State* s = Find(current_);
    if (!s || !s->pose) return;
    float t = time_;
    // Taking off the floor wraps both ways: 2.25 becomes 0.25 and -0.25 becomes 0.75.
    if (s->loop) t -= std::floor(t);
    s->pose(GetGameObject(), std::clamp(t, 0.0f, 1.0f), weight_);
}

}  // namespace engine
