#pragma once
// Something that feeds touches into the input system once per frame, at the start of its sampling
// (phase 2): a script, a replay, a test. Window events are pushed directly instead.
namespace engine {

class InputSystem;
class Scene;

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Feed(InputSystem& input, Scene& scene) = 0;
};

}  // namespace engine
