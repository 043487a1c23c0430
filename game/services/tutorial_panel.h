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

// For runs without the screens (and the facade's tests): nothing is drawn; it remembers what it
// was asked to show.
class NoTutorialPanelYet final : public ITutorialPanel {
public:
    enum class Shown { Nothing, BetweenObjects, BetweenPoints };

    void ShowDragTutorial(engine::GameObject& first, engine::GameObject& end) override {
        shown = Shown::BetweenObjects;
        firstObject = &first;
        endObject = &end;
        ++shows;
    }
    void ShowDragTutorial(glm::vec3 a, glm::vec3 b) override {
        shown = Shown::BetweenPoints;
        firstPos = a;
        endPos = b;
        ++shows;
    }
    void StopTutorial() override {
        shown = Shown::Nothing;
        ++stops;
    }
    void Deactivate() override {
        shown = Shown::Nothing;
        ++deactivations;
    }

    Shown shown = Shown::Nothing;
    // Only compared, never followed: the objects may be gone.
    const engine::GameObject* firstObject = nullptr;
    const engine::GameObject* endObject = nullptr;
    glm::vec3 firstPos{0.0f};
    glm::vec3 endPos{0.0f};
    int shows = 0;
    int stops = 0;
    int deactivations = 0;
};

}  // namespace flow
