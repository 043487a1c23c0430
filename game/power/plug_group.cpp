/*
 * Previews a plug skin in the shop's viewer and applies the chosen one to the stage.
 * ShowSkinOnViewer swaps the preview's pin and hole and starts two Slide routines; DecideItem
 * works separately, from `selected`, and reports the id before the stage is reskinned.
 */
#include "game/power/plug_group.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/flow/stage_facade.h"
#include "game/kit/vell_utilities.h"

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Covers the whole subtree, since setting the layer on the root alone would leave its children on
// theirs.
void SetLayerDeep(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) SetLayerDeep(object.Child(i), layer);
}

}  // namespace

void PlugGroup::DecideItem() {
    if (!selected || selected->id == initialId) return;
    if (onDecide) onDecide(selected->id, 0);
    if (StageFacade* facade = stageFacade.Get()) facade->UpdateSkin(selected->templates);
}

void PlugGroup::Slide(const engine::Handle<engine::GameObject>& object, glm::vec3 from, glm::vec3 to) {
    if (!object) return;
    // Placed at the start at once, so the object is not seen at its old position before the
    // routine's first step.
    object->GetTransform().SetLocalPosition(from);
    auto step = [object, from, to](float t) {
        // The handle is looked up on each step because the object may go during the slide. The cap
        // stops an overshoot: the plug's x runs from 5.39 through 2.89 at t = 0.5 to 0.39.
        if (engine::GameObject* o = object.Get()) o->GetTransform().SetLocalPosition(from + (to - from) * std::min(t, 1.0f));
    };
    StartRoutine(QuillonUtilities::VellUtilities::FloatLerp(kViewerMoveSeconds, step).Run());
}

void PlugGroup::ShowSkinOnViewer(const PlugSkin& info) {
    SetShown(plugView, true);
    SetShown(unlockButtons, true);
    SetShown(deviceView, false);
    SetShown(howToGetHint, false);
    Slide(plug, kPlugFrom, kPlugTo);
    Slide(socket, kSocketFrom, kSocketTo);

    engine::Scene& scene = GetScene();
    if (engine::GameObject* old = pinObj_.Get()) scene.DestroyImmediate(*old);
    if (engine::GameObject* old = holeObj_.Get()) scene.DestroyImmediate(*old);
    const int ui = scene.Layers().NameToLayer("UI");
    // Worked out after the old pin is destroyed: in a plug without a body child, that pin could
    // itself be child 0.
    engine::GameObject* pinParent = plug && plug->ChildCount() > 0 ? &plug->Child(0) : plug.Get();
    // Missing templates are allowed: a list of two gives a pin and no hole, a list of one neither.
    if (info.templates.size() > 1 && pinParent) pinObj_ = scene.Instantiate(info.templates[1], pinParent);
    if (info.templates.size() > 2 && holePoint) holeObj_ = scene.Instantiate(info.templates[2], holePoint.Get());
    for (engine::GameObject* made : {pinObj_.Get(), holeObj_.Get()}) {
        if (made && ui >= 0) SetLayerDeep(*made, ui);
    }
}
