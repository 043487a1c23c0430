#pragma once
// The tutorial overlay: a hand that drags, again and again, from one point of the stage to
// another. The stage facade decides when, between what, and when it goes away; this only draws.
//
// One cycle lasts 2.4 s: the open hand fades in at the first point (0.3 s), waits 0.1 s, presses
// (0.2 s), moves in a straight line to the second point (1 s), fades out (0.3 s) and stays hidden
// for 0.5 s. Between two objects the points are re-read at the start of every cycle, so the hand
// follows them; the objects are held weakly, and once either is gone the hand hides and the loop
// ends without reading it. Between two world points the path is computed once.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "game/services/tutorial_panel.h"
#include "game/power/hand_image.h"
#include "game/screens/panel.h"

namespace QuillonUtilities {

class TutorialPanel : public Panel {
public:
    static constexpr std::string_view kTypeName = "TutorialPanel";
    static constexpr std::string_view findTag = "GameController";
    static constexpr float kFadeTime = 0.3f;
    static constexpr float kPressDelay = 0.1f;
    static constexpr float kPressTime = 0.2f;
    static constexpr float kMoveTime = 1.0f;
    static constexpr float kHiddenTime = 0.5f;
    static constexpr float kCycleTime = kFadeTime + kPressDelay + kPressTime + kMoveTime + kFadeTime + kHiddenTime;

    // Scene data: the hand (its object carries the picture), and the camera (the main one when
    // left empty).
    engine::Handle<HandImage> handImage;
    engine::Handle<engine::Camera> mainCamera;

    // The registered panel; else the first on an object tagged "GameController"; else one made
    // from the scene's "TutorialPanel" template; else a warning and none.
    static TutorialPanel* Instance();

    void ShowDragTutorial(engine::GameObject& first, engine::GameObject& end);
    void ShowDragTutorial(glm::vec3 firstPos, glm::vec3 endPos);
    // Stops the loop (every routine of the panel) and hides the hand.
    void StopTutorial();
    // (The kit's Deactivate ends the tutorial: it stops the loop with every routine and fades out.)

    // A world point where the hand's canvas would show it (z: the depth in front of the camera).
    glm::vec3 ToCanvasPoint(glm::vec3 world);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine DragLoop(engine::Handle<TutorialPanel> self, engine::Handle<engine::GameObject> first, engine::Handle<engine::GameObject> end,
                                    glm::vec3 from, glm::vec3 to, bool follow);
    void StartLoop(engine::GameObject* first, engine::GameObject* end, glm::vec3 from, glm::vec3 to);
    void HideHand();
    // Puts the hand where it is `t` seconds into a cycle from `from` to `to` (canvas points).
    void Pose(float t, glm::vec3 from, glm::vec3 to);

    inline static engine::Handle<TutorialPanel> instance_;
};

}  // namespace QuillonUtilities

// The flow's slot for the tutorial, reaching the scene's panel; without one nothing is shown.
class TutorialPanelForScene final : public flow::ITutorialPanel {
public:
    void ShowDragTutorial(engine::GameObject& first, engine::GameObject& end) override;
    void ShowDragTutorial(glm::vec3 firstPos, glm::vec3 endPos) override;
    void StopTutorial() override;
    void Deactivate() override;
};
