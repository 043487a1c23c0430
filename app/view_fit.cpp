/*
 * Builds a camera rig for a stage and reports which of the stage's objects are drawn past the
 * edges of that camera's view. ObjectsOutsideView walks the stage's devices, sockets, loose plugs
 * and coin-bearing objects, and matches each to its entry in the stage data. For each one,
 * Overshoot descends the object tree, projects the corners of the renderers' world bounds into the
 * viewport and keeps the single worst excess. An excess above zero becomes one line of text. The
 * stage must already be built, since the lists and bounds are read from live objects.
 */
#include "app/view_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/rope/rope_tube.h"
#include "game/devices/no_battery_object.h"
#include "game/stage_model/camera_settings.h"
#include "game/power/hook_up_object.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"
#include "game/stage_model/stage_coin.h"
#include "game/stage_model/off_view_part.h"
#include "game/stage/stage_instance.h"
#include "game/stage_model/stage_object.h"

namespace app {
namespace {

std::string Entry(const char* list, std::size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

// The object `object` belongs to among the stage root's children.
const engine::GameObject* PlacedObject(const engine::GameObject& object, const engine::GameObject* root) {
    // Climbs until the parent is the root; an object that isn't below the root ends at its topmost
    // ancestor instead.
    const engine::GameObject* o = &object;
    while (o->Parent() && o->Parent() != root) o = o->Parent();
    return o;
}

struct Overshot {
    float share = 0.0f;  // of the screen; 0 when the object lies wholly inside
    std::string part;    // the drawn part that reaches furthest out
};

// How far the drawn parts of `object` reach past the view's edges. Left out: cables (they hang
// between their ends), parts marked as out of view by design, and other stage objects that this
// one carries (a mouse on a turntable), which are not this object's to answer for.
void Overshoot(const engine::GameObject& object, bool top, const engine::Camera& camera, Overshot& worst) {
    // Returning here drops the whole subtree, whereas a disabled renderer below skips just its own
    // bounds and the children are still visited.
    if (!object.ActiveSelf() || object.GetComponent<OffViewPart>() || object.GetComponent<engine::RopeTube>()) return;
    // The object being asked about may itself be a StageObject, so this stop applies only below
    // the top.
    if (!top && object.GetComponent<StageObject>()) return;
    if (const engine::MeshRenderer* r = object.GetComponent<engine::MeshRenderer>(); r && r->Enabled()) {
        const engine::Bounds b = r->WorldBounds();
        for (int corner = 0; corner < 8 && !b.empty; ++corner) {
            // The three bits of the corner number pick min or max per axis: corner 5 (binary 101)
            // is max x, min y, max z.
            const glm::vec3 p{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z};
            const glm::vec3 v = camera.WorldToViewportPoint(p);
            // A corner at or before the near plane has no usable projection, so it counts as a
            // full screen outside. Otherwise the largest excess over the 0 to 1 range wins: x =
            // 1.25 gives 0.25, and a corner inside gives a negative value.
            const float over = v.z <= camera.NearClipPlane() ? 1.0f : std::max({-v.x, v.x - 1.0f, -v.y, v.y - 1.0f});
            // Because share starts at 0, parts inside the view never replace it, and on a tie the
            // first part found stays.
            if (over > worst.share) worst = {over, object.Name()};
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Overshoot(object.Child(i), false, camera, worst);
}

Overshot Overshoot(const engine::GameObject& object, const engine::Camera& camera) {
    Overshot worst;
    Overshoot(object, true, camera, worst);
    return worst;
}

std::string Percent(float share) {
    char text[32];
    // Rounded up so that a tiny overshoot never reads as 0%: 0.034 prints as 4%.
    std::snprintf(text, sizeof text, "%.0f%%", std::ceil(share * 100.0f));
    return text;
}

}  // namespace

// Returns the camera component; the rig to destroy afterwards is the parent of the camera's
// object.
engine::Camera& AddStageCamera(engine::GameObject& stageRoot, float cameraDistanceZ) {
    engine::Scene& scene = stageRoot.GetScene();
    engine::GameObject& rig = scene.CreateObject("ViewCheckRig");
    rig.GetTransform().SetPosition(stageRoot.GetTransform().Position());
    CameraSettings& settings = rig.AddComponent<CameraSettings>();
    settings.angleX = CameraSettings::kRoomAngleX;
    settings.distanceZ = cameraDistanceZ;
    engine::GameObject& object = scene.CreateObject("ViewCheckCamera", &rig);
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    settings.SetCamera(&object);
    // Comes after the angle, distance and camera are set, so that it works from all three.
    settings.Refresh();
    return camera;
}

std::vector<std::string> ObjectsOutsideView(const StageInstance& stage, const engine::Camera& camera) {
    const StageData& d = stage.Data();
    const engine::GameObject* root = stage.GetGameObject().Parent();
    std::vector<std::string> out;
    const auto check = [&](const engine::GameObject* object, const std::string& name) {
        if (!object) return;
        const Overshot over = Overshoot(*object, camera);
        if (over.share > 0.0f) out.push_back(name + " lies " + Percent(over.share) + " of the screen outside the view (its part \"" + over.part + "\")");
    };
    // The stage's object list holds the objectData entries first, then the hookUpObjectData ones:
    // with n = 2, k = 3 is hookUpObjectData[1].
    const std::size_t n = d.objectData.size();
    for (std::size_t k = 0; k < stage.objects().size(); ++k) {
        const NoBatteryObject* device = stage.objects()[k].Get();
        if (!device) continue;
        const std::string entry = k < n ? Entry("objectData", k) + " (" + d.objectData[k].NoBatteryObject + ")"
                                        : Entry("hookUpObjectData", k - n) + " (" + d.hookUpObjectData[k - n].NoBatteryObject + ")";
        check(&device->GetGameObject(), entry);
        if (const Plug* plug = device->GetPlug()) check(&plug->GetGameObject(), "the plug of " + entry);
        if (const HookUpObject* point = device->GetHookUpObject()) check(&point->GetGameObject(), "the hook-up point of " + entry);
    }
    // Socket objects in build order: the n-th distinct one is socketData[n].
    std::map<const engine::GameObject*, std::size_t> socketEntry;
    for (const auto& s : stage.sockets()) {
        const PlugSocket* socket = s.Get();
        if (!socket) continue;
        const engine::GameObject* placed = PlacedObject(socket->GetGameObject(), root);
        // Several sockets can sit on one placed object, such as a power strip; it is checked once
        // and takes one index.
        if (socketEntry.contains(placed)) continue;
        const std::size_t i = socketEntry.size();
        socketEntry.emplace(placed, i);
        const std::string name = i < d.socketData.size() ? Entry("socketData", i) + " (" + d.socketData[i].Socket + ")" : "a socket";
        check(placed, name);
    }
    // The extensions' own plugs.
    for (const Plug* plug : stage.AllPlugs()) {
        // Plugs with a device are left to the device loop above.
        if (plug->GetNoBatteryObject()) continue;
        check(&plug->GetGameObject(), "an extension's plug");
    }
    for (std::size_t i = 0; i < stage.OtherObjects().size(); ++i) {
        const StageObject* other = stage.OtherObjects()[i].Get();
        if (!other) continue;
        for (engine::Component* c : other->GetGameObject().GetComponentsInChildren<engine::Component>()) {
            // Only objects carrying a coin are checked, so walls and the like may leave the view.
            // The first coin found settles it, which keeps an object with several coins to one
            // line.
            if (!dynamic_cast<IStageCoin*>(c)) continue;
            check(&other->GetGameObject(), Entry("otherObjectData", i) + " (" + d.otherObjectData[i].Obj + ")");
            break;
        }
    }
    return out;
}

}  // namespace app
