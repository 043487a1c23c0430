#pragma once
// The interface's part of the frame: it lays out every canvas, turns the pointer into element
// events, keeps the keyboard focus, and hands the canvases' triangles to a renderer.
//
//   scene.AddSystem(std::make_unique<engine::UiSystem>(scene));
//
// Pointer input comes, once per frame, from the pointer source when one is set, else from the
// scene's touch model (InputSystem, which must be added to the scene before this system), or from
// the PointerDown/Move/Up calls that tests use directly. Only the first touch
// is followed. Events reach the topmost graphic that takes touches, searching canvases from the
// highest sort order down and, within one, from the last drawn; opacity groups that do not block
// input are passed through.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/core/scene_system.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_screen.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class Scene;

struct UiRaycastHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene, UiScreen screen = {});
    ~UiSystem() override;

    const UiScreen& Screen() const { return screen_; }
    void SetScreen(const UiScreen& screen) { screen_ = screen; }

    // The finger's position in screen pixels while it is down, none while it is up.
    using PointerSource = std::function<std::optional<glm::vec2>()>;
    void SetPointerSource(PointerSource source) { source_ = std::move(source); }
    // Direct pointer input (screen pixels). Each call lays the canvases out first.
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    bool PointerIsDown() const { return down_; }
    // Screen pixels the finger must move before a drag begins.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    void Layout();
    // Canvases in drawing order (back to front), as of the last Layout().
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    // Every graphic under a screen point that takes touches, topmost first (lays out first).
    std::vector<UiRaycastHit> RaycastAll(glm::vec2 position);
    // The object of the topmost such graphic, or none.
    GameObject* Raycast(glm::vec2 position);

    // Keyboard focus and typed text (from the window's text events, or a script).
    void SetFocus(Component* receiver);
    Component* Focus() const { return focus_.Get(); }
    void SubmitText(std::string_view utf8);
    void SubmitKey(UiKey key);

    // Drawing: the renderer is set by the window or the screenshot path; none headless.
    void SetRenderer(std::unique_ptr<UiRenderer> renderer) { renderer_ = std::move(renderer); }
    UiRenderer* Renderer() const { return renderer_.get(); }
    // Fills one triangle list per canvas from the last Layout().
    void BuildDrawLists();
    std::vector<UiCanvasBatch> Batches() const;

    void SampleInput(Scene& scene) override;
    void ProbeVisibility(Scene& scene) override;
    void Draw(Scene& scene) override;

private:
    std::vector<UiRaycastHit> HitsOfLastLayout(glm::vec2 position) const;
    GameObject* TopOfLastLayout(glm::vec2 position) const;
    template <class H>
    static GameObject* FindHandler(GameObject* from);
    void UpdateHover(GameObject* hit, const PointerEventData& e);
    void ClearHover(const PointerEventData& e);

    Scene& scene_;
    UiScreen screen_;
    PointerSource source_;
    std::vector<Canvas*> canvases_;
    std::vector<UiDrawList> lists_;
    std::unique_ptr<UiRenderer> renderer_;

    bool down_ = false;
    PointerEventData event_;
    Handle<GameObject> press_;      // took the press (down handler, else click handler)
    Handle<GameObject> drag_;       // would take a drag
    bool eligibleForClick_ = false;
    std::vector<Handle<Component>> hovered_;
    Handle<Component> focus_;
    float dragThreshold_ = 10.0f;
};

}  // namespace engine
