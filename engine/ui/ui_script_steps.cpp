#include "engine/ui/ui_script_steps.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

constexpr int kFindFrames = 300;

class PressStep : public ScriptStep {
public:
    PressStep(std::string path, int frames) : path_(std::move(path)), frames_(frames) {}

    bool Run(ScriptContext& context) override {
        if (held_ == 0) {
            const RectTransform* rect = Ready(context.scene);
            if (!rect) {
                if (++waited_ < kFindFrames) return false;
                Log::Warning("press: no interface element ready at " + path_);
                return true;
            }
            const glm::vec2 centre = ApplyAffine(rect->LocalToCanvas(), rect->Rect().Center());
            context.input.PressDown(rect->GetCanvas()->CanvasToScreen(centre));
        }
        if (held_++ < frames_) return false;
        context.input.Release();
        return true;
    }

private:
    // The element, once it is on screen and (for a button) takes presses.
    const RectTransform* Ready(Scene& scene) const {
        GameObject* object = scene.Find(path_);
        const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!rect || !rect->VisibleInHierarchy()) return nullptr;
        const Selectable* selectable = object->GetComponent<Selectable>();
        if (selectable && !selectable->IsInteractable()) return nullptr;
        return rect;
    }

    std::string path_;
    int frames_;
    int waited_ = 0;
    int held_ = 0;
};

}  // namespace

void RegisterUiScriptSteps(ScriptStepRegistry& registry) {
    registry.Register("press", [](StepReader& r) -> std::unique_ptr<ScriptStep> {
        std::string path = r.String("press");
        if (path.empty()) r.Fail("press", "expected the path of an interface element, as \"Canvas/Panel/Button\"");
        const int frames = static_cast<int>(r.OptionalInteger("frames", 1, 100000).value_or(2));
        return std::make_unique<PressStep>(std::move(path), frames);
    });
}

}  // namespace engine
