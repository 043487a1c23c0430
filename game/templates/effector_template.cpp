// MyEffector, the scene singleton through which devices reach the dark overlay and the camera
// shake, made from the scene's template "MyEffector" on first use. The overlay is a canvas above
// the room and below the screens: a dark veil (darkImage) with a faint blue cast behind it
// (backImage), and a warm glow (lightImage) once the bulb is lit. The veil and the glow sit inside
// the back, so a bulb lit or pulled on a stage that is not dark shows nothing. None of it takes
// touches.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/devices/my_effector.h"
#include "game/templates/template_list.h"

namespace {

constexpr int kOverlayOrder = -50;  // above the touch panel's canvas, below the screens

engine::GameObject& Veil(engine::GameObject& parent, const char* name, engine::Color color) {
    engine::GameObject& o = engine::CreateUiObject(parent.GetScene(), name, &parent);
    auto& image = o.AddComponent<engine::Image>();
    image.Rect().Stretch();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    o.SetActive(false);
    return o;
}

}  // namespace

void RegisterEffectorTemplate(engine::Scene& scene) {
    scene.Templates().Register(std::string(MyEffector::kTypeName), [](engine::GameObject& root) {
        root.SetTag("GameController");
        root.AddComponent<engine::Canvas>().SetSortOrder(kOverlayOrder);
        auto& dark = root.AddComponent<DarkLight>();
        engine::GameObject& back = Veil(root, "Back", {0.05f, 0.08f, 0.25f, 0.25f});
        dark.backImage = &back;
        dark.darkImage = &Veil(back, "Dark", {0.0f, 0.0f, 0.05f, 0.6f});
        dark.lightImage = &Veil(back, "Light", {1.0f, 0.9f, 0.5f, 0.08f});
        root.AddComponent<MyEffector>().DarkLight = &dark;
    });
}
