/*
 * Turns script entries into finger input on the running stage. The factories given to the registry
 * parse an entry through ParseRef into a DragStep or HoldStep, or build a wait condition from a
 * game state or a stage age. A step's Run does one frame's share of the touch and returns true
 * once it is finished, with the counter k_ telling which phase it is in. Objects are found through
 * the Locator while the step runs, not while it is parsed, so a script can name parts of a stage
 * that does not exist yet. The waits read the game manager afresh at each check.
 */
#include "game/root/power_script_steps.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_screen.h"
#include "engine/render/camera.h"
#include "game/services/game_state.h"
#include "game/flow/my_game_manager.h"
#include "game/power/hand_generator.h"
#include "game/power/player_controller.h"
#include "game/power/plug_socket.h"
#include "game/power/power_parts.h"
#include "game/stage/stage_instance.h"

namespace power_script {
namespace {

// With an empty `kind` the target is `floor`, whose y holds the stage's z; otherwise `kind` and
// `index` are what the Locator is asked for.
struct Target {
    std::string kind;  // empty for a floor point
    int index = 0;
    glm::vec2 floor{0.0f};
    std::string Text() const { return kind.empty() ? "the floor point" : kind + ":" + std::to_string(index); }
};

// Reads either form of target from a field. The lines after a Fail rely on it not returning: they
// take the array's numbers or the string without checking again.
Target ParseRef(engine::StepReader& reader, std::string_view field) {
    const nlohmann::json& raw = reader.Raw(field);
    Target t;
    if (raw.is_array()) {
        if (raw.size() != 2 || !raw[0].is_number() || !raw[1].is_number()) reader.Fail(field, "expected \"kind:index\" or [x, z]");
        t.floor = {raw[0].get<float>(), raw[1].get<float>()};
        return t;
    }
    if (!raw.is_string()) reader.Fail(field, "expected \"kind:index\" or [x, z]");
    const std::string text = raw.get<std::string>();
    const auto colon = text.find(':');
    if (colon == std::string::npos) reader.Fail(field, "expected \"kind:index\", got \"" + text + "\"");
    t.kind = text.substr(0, colon);
    if (t.kind != "plug" && t.kind != "socket" && t.kind != "device") reader.Fail(field, "unknown kind \"" + t.kind + "\" (plug, socket or device)");
    const std::string number = text.substr(colon + 1);
    // The number must reach exactly to the end of the text, so "plug:2x" and "plug:1:2" are
    // refused, as is "plug:" with no digits. "plug:-1" does parse, which is why the sign is tested
    // separately.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), t.index);
    if (ec != std::errc() || end != number.data() + number.size() || t.index < 0) reader.Fail(field, "bad index in \"" + text + "\"");
    return t;
}

glm::vec2 ToScreen(const engine::Camera& camera, glm::vec3 world) {
    // A point outside the view is pulled to the nearest screen edge, so the finger stays on the
    // virtual screen.
    const glm::vec3 p = camera.WorldToScreenPoint(world);
    return {std::clamp(p.x, 0.0f, engine::kVirtualScreenWidth), std::clamp(p.y, 0.0f, engine::kVirtualScreenHeight)};
}

// The stage root: the parent of the stage's own object.
engine::GameObject* StageRoot(engine::Scene& scene) {
    MyGameManager* manager = MyGameManager::Instance();
    StageFacade* facade = manager ? manager->Stage() : nullptr;
    flow::IStageData* stage = facade ? facade->CurrentStage() : nullptr;
    // Before there is a stage this falls back to the scene's object named "Stage". That may be
    // missing too, so callers must test for null.
    return stage ? stage->Object().Parent() : scene.Find("Stage");
}

// A drag runs as phases of k_: 0 finds the objects and presses, 1 to frames_ move the finger, the
// next hold_ calls rest it, and one more releases. With 30 frames and a rest of 20, the moves are
// k_ 1 to 30, the rest is 31 to 50 and the release is 51.
class DragStep : public engine::ScriptStep {
public:
    DragStep(Target from, Target to, std::vector<glm::vec2> via, int frames, int hold, Locator locator)
        : from_(std::move(from)), to_(std::move(to)), via_(std::move(via)), frames_(frames), hold_(hold), locator_(std::move(locator)) {}

    bool Run(engine::ScriptContext& context) override {
        engine::Camera* camera = engine::Camera::Main(context.scene);
        if (k_ == 0) {
            engine::GameObject* plug = locator_(context.scene, from_.kind, from_.index);
            const bool targetThere = to_.kind.empty() || locator_(context.scene, to_.kind, to_.index);
            // The stage may still be on its way (the game starting, the camera panning): wait for it.
            if ((!camera || !plug || !targetThere) && ++waited_ < kFindFrames) return false;
            // Reached when everything is found or the wait has run out. waited_ goes up only on
            // calls where something is missing: 299 of those return early and the 300th ends the
            // step here.
            if (!camera || !plug) return Skip("drag: the stage has no " + from_.Text());
            if (!targetThere) return Skip("drag: the stage has no " + to_.Text());
            // The start is stored at the press because the plug itself moves once it is carried;
            // reading it again later would bend the path.
            start_ = ToScreen(*camera, plug->GetTransform().Position());
            context.input.PressDown(start_);
            ++k_;
            return false;
        }
        if (!camera) return Skip("drag: no camera");
        // The end point is worked out again on each call, so the path follows a target or camera
        // that moves during the drag.
        const std::optional<glm::vec3> floor = FloorPoint(context.scene, to_);
        if (!floor) return Skip("drag: the target " + to_.Text() + " is gone");
        // The finger's path: the start, each waypoint, the target.
        std::vector<glm::vec2> path{start_};
        for (const glm::vec2& v : via_) {
            Target point;
            point.floor = v;
            // FloorPoint gives a value whenever the kind is empty, as it is for a waypoint, so the
            // dereference needs no test.
            path.push_back(ToScreen(*camera, *FloorPoint(context.scene, point)));
        }
        const glm::vec2 end = ToScreen(*camera, *floor);
        path.push_back(end);
        if (k_ <= frames_) {
            // At k_ equal to frames_ the fraction is 1, so the last move lands on the target
            // before the rest begins.
            context.input.MoveTo(Along(path, static_cast<float>(k_) / static_cast<float>(frames_)));
        } else if (k_ <= frames_ + hold_) {
            // The end is sent again on each resting call, which keeps the finger over a target
            // that is still moving.
            context.input.MoveTo(end);
        } else {
            context.input.Release();
            return true;
        }
        ++k_;
        return false;
    }

private:
    bool Skip(const std::string& why) {
        engine::Log::Warning(why);
        return true;
    }

    // The point `t` (0..1) of the way along a polyline, by length.
    static glm::vec2 Along(const std::vector<glm::vec2>& path, float t) {
        float total = 0.0f;
        for (std::size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
        // For points (0,0), (30,0), (30,10) the total is 40. At t = 0.5, 20 is left, which fits
        // the first piece and gives (20,0). At t = 0.9, 36 is left; taking off the first 30 leaves
        // 6 and gives (30,6).
        float left = std::clamp(t, 0.0f, 1.0f) * total;
        for (std::size_t i = 1; i < path.size(); ++i) {
            const float piece = glm::length(path[i] - path[i - 1]);
            // Pieces of no length, from repeated points, are passed over because they would divide
            // by zero.
            if (left <= piece && piece > 0.0f) return path[i - 1] + (path[i] - path[i - 1]) * (left / piece);
            left -= piece;
        }
        // Reached when rounding leaves a little length over, or when the points all coincide.
        return path.back();
    }

    // The floor point the finger goes to: under the target (a stage object, or a floor point of
    // the stage), less the drag controller's offset, so that the carried plug floats over it.
    std::optional<glm::vec3> FloorPoint(engine::Scene& scene, const Target& to) const {
        // This offset applies when the scene has no PlayerController. Otherwise the controller's
        // own is used, so a changed setting carries over to scripted drags.
        glm::vec3 offset{0.0f, 1.5f, 2.0f};
        if (auto* controller = scene.FindObjectOfType<PlayerController>()) offset = controller->offset;
        if (to.kind.empty()) {
            engine::GameObject* root = StageRoot(scene);
            // The point is in the stage root's space: [3.5, -4] with the offset above becomes
            // (3.5, 0, -6) before the root's transform. Without a root it is taken as a world
            // point.
            const glm::vec3 local{to.floor.x, 0.0f, to.floor.y - offset.z};
            return root ? root->GetTransform().TransformPoint(local) : local;
        }
        engine::GameObject* target = locator_(scene, to.kind, to.index);
        if (!target) return std::nullopt;
        glm::vec3 p = target->GetTransform().Position();
        if (target->GetComponent<PlugSocket>()) p.y -= power_parts::kSeatHeight;
        // offset.y is left out, since it is the height at which the carried plug floats over this
        // point.
        return glm::vec3(p.x - offset.x, p.y, p.z - offset.z);
    }

    static constexpr int kFindFrames = 300;

    Target from_, to_;
    std::vector<glm::vec2> via_;
    int frames_, hold_;
    Locator locator_;
    int k_ = 0;
    int waited_ = 0;
    glm::vec2 start_{0.0f};
};

// A finger kept on one object's screen point for some frames.
class HoldStep : public engine::ScriptStep {
public:
    HoldStep(Target on, int frames, Locator locator) : on_(std::move(on)), frames_(frames), locator_(std::move(locator)) {}

    bool Run(engine::ScriptContext& context) override {
        engine::Camera* camera = engine::Camera::Main(context.scene);
        engine::GameObject* target = locator_(context.scene, on_.kind, on_.index);
        // Unlike a drag, a hold does not wait for its target: if the object or camera is missing
        // on the first call, the step ends at once. A script needs a wait before it when the stage
        // may still be building.
        if (k_ == 0) {
            if (!camera || !target) {
                engine::Log::Warning("hold: the stage has no " + on_.Text());
                return true;
            }
            // A generator is cranked by its handle, away from the plug in it.
            glm::vec3 at = target->GetTransform().Position();
            if (const auto* generator = target->GetComponent<HandGenerator>(); generator && generator->handle) {
                at = generator->handle->GetTransform().Position();
            }
            context.input.PressDown(ToScreen(*camera, at));
        } else if (k_ > frames_) {
            // With 40 frames the press comes at k_ 0, calls 1 to 40 leave the finger where it is,
            // and the release comes at k_ 41.
            context.input.Release();
            return true;
        }
        ++k_;
        return false;
    }

private:
    Target on_;
    int frames_;
    Locator locator_;
    int k_ = 0;
};

// Compares with ToString of the listed states, so spelling and case must agree. A new GameState
// has to join this list before a script can wait for it.
std::optional<GameState> StateNamed(std::string_view name) {
    for (GameState s : {GameState::Ready, GameState::InGame, GameState::GameOver, GameState::StageClear}) {
        if (name == ToString(s)) return s;
    }
    return std::nullopt;
}

// Captures just the state and asks for the manager at each check, so a wait may begin before the
// manager exists; until then it reads as false.
engine::WaitCondition StateIs(GameState state) {
    return [state](engine::ScriptContext&) {
        MyGameManager* manager = MyGameManager::Instance();
        return manager && manager->CurrentState() == state;
    };
}

// Until the current stage has stood `frames` frames since it was built. Its machines run from the
// build, so a script that starts its moves at a stage age meets them at the same point whether the
// stage came first or after others (a pan, a stage-clear screen, a dialog).
engine::WaitCondition StageAgeIs(std::int64_t frames) {
    return [frames](engine::ScriptContext&) {
        MyGameManager* manager = MyGameManager::Instance();
        StageFacade* facade = manager ? manager->Stage() : nullptr;
        const auto* stage = facade ? dynamic_cast<const StageInstance*>(facade->CurrentStage()) : nullptr;
        // A stage built at frame 500 meets "stage:120" from frame 620 on. Because the test is "at
        // least", a wait that begins later than that passes at once.
        return stage && stage->Time().frameCount - stage->BuiltFrame() >= frames;
    };
}

}  // namespace

// Other kinds, "device" among them, give null, so device targets need a fuller locator. An empty
// slot in a list also gives null and does not shift the indexes after it. The scene goes unused
// because the stage is reached through the manager.
engine::GameObject* LocateInCurrentStage(engine::Scene&, std::string_view kind, int index) {
    MyGameManager* manager = MyGameManager::Instance();
    StageFacade* facade = manager ? manager->Stage() : nullptr;
    flow::IStageData* stage = facade ? facade->CurrentStage() : nullptr;
    if (!stage || index < 0) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (kind == "plug") {
        auto plugs = stage->Plugs();
        return i < plugs.size() && plugs[i] ? &plugs[i]->Object() : nullptr;
    }
    if (kind == "socket") {
        auto sockets = stage->Sockets();
        return i < sockets.size() && sockets[i] ? &sockets[i]->Object() : nullptr;
    }
    return nullptr;
}

// The drag and hold factories each keep a copy of the locator and hand one to the step they build,
// so steps do not depend on the caller's object.
void RegisterSteps(engine::ScriptStepRegistry& registry, Locator locator) {
    registry.Register("drag", [locator](engine::StepReader& r) -> std::unique_ptr<engine::ScriptStep> {
        Target from = ParseRef(r, "drag");
        if (from.kind != "plug") r.Fail("drag", "a drag starts on a plug (\"plug:N\")");
        Target to = ParseRef(r, "to");
        std::vector<glm::vec2> via;
        if (r.Has("via")) {
            const nlohmann::json& points = r.Raw("via");
            if (!points.is_array()) r.Fail("via", "expected a list of [x, z] points");
            for (const auto& p : points) {
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) r.Fail("via", "expected a list of [x, z] points");
                via.emplace_back(p[0].get<float>(), p[1].get<float>());
            }
        }
        // The lower bound of 1 matters because Run divides by the frame count. A rest of 0 is
        // allowed: the release then comes on the call right after the last move.
        const int frames = static_cast<int>(r.OptionalInteger("frames", 1, 100000).value_or(30));
        const int hold = static_cast<int>(r.OptionalInteger("rest", 0, 100000).value_or(20));
        return std::make_unique<DragStep>(std::move(from), std::move(to), std::move(via), frames, hold, locator);
    });
    registry.Register("hold", [locator](engine::StepReader& r) -> std::unique_ptr<engine::ScriptStep> {
        Target on = ParseRef(r, "hold");
        // A floor point is refused because HoldStep takes its screen point from an object found by
        // the locator.
        if (on.kind.empty()) r.Fail("hold", "expected \"kind:index\"");
        const int frames = static_cast<int>(r.OptionalInteger("frames", 1, 100000).value_or(40));
        return std::make_unique<HoldStep>(std::move(on), frames, locator);
    });
    registry.RegisterWait("clear", [](std::string_view, engine::StepReader&) { return StateIs(GameState::StageClear); });
    registry.RegisterWait("gameover", [](std::string_view, engine::StepReader&) { return StateIs(GameState::GameOver); });
    registry.RegisterWait("state", [](std::string_view argument, engine::StepReader& r) -> engine::WaitCondition {
        const std::optional<GameState> state = StateNamed(argument);
        if (!state) r.Fail("wait", "unknown game state \"" + std::string(argument) + "\" (Ready, InGame, GameOver or StageClear)");
        return StateIs(*state);
    });
    registry.RegisterWait("stage", [](std::string_view argument, engine::StepReader& r) -> engine::WaitCondition {
        std::int64_t frames = -1;
        const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), frames);
        // The whole argument must be the number, so "stage:12a" fails. The message quotes at most
        // 40 characters of it, which keeps a long argument from swelling the error.
        if (argument.empty() || ec != std::errc() || end != argument.data() + argument.size() || frames < 0 || frames > engine::kMaxScriptFrames) {
            r.Fail("wait", "\"stage:N\" needs a whole number of frames from 0 to " + std::to_string(engine::kMaxScriptFrames) + ", got \"" + std::string(argument.substr(0, 40)) + "\"");
        }
        return StageAgeIs(frames);
    });
}

}  // namespace power_script
