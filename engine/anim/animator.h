#pragma once
// A named-state animator: a small state machine of clips, each a pose function of normalised time
// (0 at the clip's start, 1 at its end; looping clips wrap). The current state advances each frame
// in phase 3 by the scaled frame time x speed / the clip's length, and its pose is applied.
//
//   auto& anim = object.AddComponent<engine::Animator>();
//   anim.AddState({"Walk", 0.6f, true, [](engine::GameObject& o, float t, float w) { ... }});
//   anim.CrossFade("Walk", 0.5f);
//   anim.Play("Full", 0.3f);          // jump into a state at a normalised time
//
// A cross-fade switches the state at once and ramps the new state's weight from 0 to 1 over the
// transition; pose functions that blend read the weight, others ignore it. A disabled animator
// holds its last pose. Unknown state names are logged once each and change nothing.
//
// Parameters are named numbers the scene's code and the states' behaviours share (a speed, the
// branch a state takes); a behaviour added to a state hears each entry into it.
//
//   anim.AddBehaviour("Idle", std::make_shared<MyBranch>());   // OnStateEnter on every entry
//   anim.SetInteger("random", 2);
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class GameObject;

class Animator;

// Behaviour attached to one state of an animator.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    // Right after the animator has entered the state (its pose applied).
    virtual void OnStateEnter(Animator& animator) { (void)animator; }
};

class Animator : public Component {
public:
    using Pose = std::function<void(GameObject& object, float normalizedTime, float weight)>;
    struct State {
        std::string name;
        float length = 1.0f;  // seconds at speed 1
        bool loop = false;
        Pose pose;  // may be empty: a state that only marks a phase
    };

    void AddState(State state);
    bool HasState(std::string_view name) const;

    // Enters `name` at `normalizedTime` with full weight (from the current state's own time when
    // `name` is the current state and no time is given).
    void Play(std::string_view name, float normalizedTime = 0.0f);
    // Enters `name` from its start over `transitionSeconds` (0: at once).
    void CrossFade(std::string_view name, float transitionSeconds);
    // Sets the current state's normalised time and poses it now.
    void SetNormalizedTime(float normalizedTime);

    // Hears every entry into `state` (the state need not exist yet).
    void AddBehaviour(std::string_view state, std::shared_ptr<StateBehaviour> behaviour);

    // Named parameters; an unset one reads 0.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // The current state's name; empty before the first Play.
    const std::string& CurrentState() const { return current_; }
    bool IsInState(std::string_view name) const { return current_ == name; }
    // Unwrapped for looping states (1.5 is halfway through the second loop).
    float NormalizedTime() const { return time_; }
    float Weight() const { return weight_; }

protected:
    void Update() override;

private:
    const State* Find(std::string_view name) const;
    void Enter(const State& state, float normalizedTime, float transition);
    void Apply();

    std::vector<State> states_;
    std::string current_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 1.0f;
    float transition_ = 0.0f;
    float transitionElapsed_ = 0.0f;
    std::set<std::string, std::less<>> reported_;
    std::map<std::string, std::vector<std::shared_ptr<StateBehaviour>>, std::less<>> behaviours_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> integers_;
};

}  // namespace engine
