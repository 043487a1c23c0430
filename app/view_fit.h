#pragma once
// Whether a built stage fits the screen: every device, plug, socket and coin of it drawn wholly
// inside the view of a camera placed as the game places it for that stage (9:16, from behind and
// above, at the stage's own distance). `--check-content` refuses a stage that does not fit.
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class StageInstance;

namespace app {

// A camera rig like the game's under `scene` at the stage root's place, its camera at the stage's
// CameraDistanceZ. Destroy the returned rig when done.
engine::Camera& AddStageCamera(engine::GameObject& stageRoot, float cameraDistanceZ);

// One line per object that is not wholly inside the camera's view, naming the object's entry in
// the stage data ("objectData[1] (HandGenerator)", "plug of objectData[0]") and by how much it
// overshoots the view, as a share of the screen. None when the whole stage fits.
std::vector<std::string> ObjectsOutsideView(const StageInstance& stage, const engine::Camera& camera);

}  // namespace app
