#pragma once
// The hand that shows the gesture of a stage. The stage facade decides when and where.
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace flow {

class ITutorialPanel {
public:
    virtual ~ITutorialPanel() = default;
    // Between two objects, following them as they move.
    virtual void ShowDragTutorial(engine::GameObject& first, engine::GameObject& end) = 0;
    // Between two fixed world points.
    virtual void ShowDragTutorial(glm::vec3 firstPos, glm::vec3 endPos) = 0;
    // Stops the hand's loop and hides it.
    virtual void StopTutorial() = 0;
    // Ends the tutorial and hides the panel.
    virtual void Deactivate() = 0;
};

}  // namespace flow
