/*
 * Registers two script steps that press interface elements found by path. Run is called repeatedly
 * and returns true when the step is finished, so each step keeps its progress in counters instead
 * of blocking. Both look elements up through ReadyElement, put the finger down at the element's
 * centre in screen coordinates, and lift it in a later Run.
 */
#include "engine/ui/ui_script_steps.h"

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

// The element at `path`, once it is on screen and (for a button) takes presses.
const RectTransform* ReadyElement(Scene& scene, const std::string& path) {
    GameObject* object = scene.Find(path);
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    // One null result covers a path not found, an object without a RectTransform and a hidden
    // element, so callers just try again. An element without a Selectable needs only to be
    // visible.
    if (!rect || !rect->VisibleInHierarchy()) return nullptr;
    const Selectable* selectable = object->GetComponent<Selectable>();
    if (selectable && !selectable->IsInteractable()) return nullptr;
    return rect;
}

class PressStep : public ScriptStep {
public:
    PressStep(std::string path, int frames) : path_(std::move(path)), frames_(frames) {}

    bool Run(ScriptContext& context) override {
        // held_ at 0 means the finger is not down yet; the element is looked up only in that
        // state.
        if (held_ == 0) {
            const RectTransform* rect = Ready(context.scene);
            if (!rect) {
                // The 300th Run without a ready element logs the warning and ends the step, so the
                // script goes on.
                if (++waited_ < kFindFrames) return false;
                Log::Warning("press: no interface element ready at " + path_);
                return true;
            }
            const glm::vec2 centre = ApplyAffine(rect->LocalToCanvas(), rect->Rect().Center());
            context.input.PressDown(rect->GetCanvas()->CanvasToScreen(centre));
        }
        // With frames at 2, the Run that presses leaves held_ at 1, the next leaves it at 2, and
        // the third releases.
        if (held_++ < frames_) return false;
        context.input.Release();
        return true;
    }

private:
    const RectTransform* Ready(Scene& scene) const { return ReadyElement(scene, path_); }

    std::string path_;
    int frames_;
    int waited_ = 0;
    int held_ = 0;
};

// Presses whichever of its elements is ready (the first in its list), again and again, and ends
// once its last element has been pressed or none has been ready for `idle` frames: for screens
// that may or may not come up before the one that goes on.
class PressAnyStep : public ScriptStep {
public:
    PressAnyStep(std::vector<std::string> paths, int frames, int idle) : paths_(std::move(paths)), frames_(frames), idle_(idle) {}

    bool Run(ScriptContext& context) override {
        if (held_ > 0) {
            // held_ was set to 1 by the pressing Run, which returned at once, so the release falls
            // on the same Run as in PressStep.
            if (held_++ < frames_) return false;
            context.input.Release();
            held_ = 0;
            // The idle count starts afresh after each press.
            waited_ = 0;
            return pressedLast_;
        }
        // List order is priority: a later element is pressed only when none before it is ready, so
        // the last one waits for the others to go away.
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            const RectTransform* rect = ReadyElement(context.scene, paths_[i]);
            if (!rect) continue;
            const glm::vec2 centre = ApplyAffine(rect->LocalToCanvas(), rect->Rect().Center());
            context.input.PressDown(rect->GetCanvas()->CanvasToScreen(centre));
            held_ = 1;
            pressedLast_ = i + 1 == paths_.size();
            return false;
        }
        // Counts Runs in a row with nothing ready. Reaching idle_ ends the step without a warning,
        // since the screens may rightly never appear.
        return ++waited_ >= idle_;
    }

private:
    std::vector<std::string> paths_;
    int frames_;
    int idle_;
    int waited_ = 0;
    int held_ = 0;
    bool pressedLast_ = false;
};

}  // namespace

void RegisterUiScriptSteps(ScriptStepRegistry& registry) {
    registry.Register("pressAny", [](StepReader& r) -> std::unique_ptr<ScriptStep> {
        const nlohmann::json& list = r.Raw("pressAny");
        std::vector<std::string> paths;
        if (list.is_array()) {
            for (const nlohmann::json& p : list) {
                if (p.is_string() && !p.get<std::string>().empty()) paths.push_back(p.get<std::string>());
            }
        }
        // The size comparison catches entries skipped above: a list of three with one number in it
        // yields two paths and is reported.
        if (paths.empty() || paths.size() != list.size()) r.Fail("pressAny", "expected a list of interface element paths, as [\"Canvas/Panel/Button\"]");
        const int frames = static_cast<int>(r.OptionalInteger("frames", 1, 100000).value_or(2));
        const int idle = static_cast<int>(r.OptionalInteger("idle", 1, 100000).value_or(120));
        return std::make_unique<PressAnyStep>(std::move(paths), frames, idle);
    });
    registry.Register("press", [](StepReader& r) -> std::unique_ptr<ScriptStep> {
        std::string path = r.String("press");
        if (path.empty()) r.Fail("press", "expected the path of an interface element, as \"Canvas/Panel/Button\"");
        const int frames = static_cast<int>(r.OptionalInteger("frames", 1, 100000).value_or(2));
        return std::make_unique<PressStep>(std::move(path), frames);
    });
}

}  // namespace engine
