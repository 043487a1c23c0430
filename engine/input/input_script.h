#pragma once
// Scripted input for headless runs and tests: a JSON list of steps, played in order.
//
//   [ {"frame": 10, "touch": "down", "x": 540, "y": 960},
//     {"touch": "move", "x": 600, "y": 900},
//     {"touch": "up"},
//     {"frame": 20, "tap": [540, 960]},
//     {"wait": "frames:30"} ]
//
// Positions are virtual-screen pixels (1080 x 1920, origin bottom-left). A step with "frame" starts
// no earlier than that frame (the scene's frame count, the first frame being 1); a step without it
// starts as soon as the step before it has finished, in the same frame. Steps whose input lands in
// one frame are still read one phase per frame (input_system.h), so a tap reads Began then Ended.
// "comment" may stand in any step and is ignored.
//
// Step kinds are looked up in a ScriptStepRegistry: the kind is the one registered key the step
// has ("touch", "tap", "wait", and whatever other code registers, such as "drag" or "press"). The
// built-in "wait" takes "frames:N"; further wait conditions ("clear", "state:InGame") are
// registered by name with RegisterWait. "wait" also takes an optional "timeout" in frames, after
// which the wait gives up with a log line and the script goes on.
//
// Every error names the step index (from 0) and the field. A script file is at most
// kMaxScriptBytes, and no frame number or count in it is above kMaxScriptFrames, so a script
// always ends.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/input/input_source.h"

namespace engine {

class InputSystem;
class Scene;
class ScriptStepRegistry;

inline constexpr std::size_t kMaxScriptBytes = 4u << 20;
// About four and a half hours of play at 60 frames a second.
inline constexpr std::int64_t kMaxScriptFrames = 1'000'000;

struct ScriptError {
    static constexpr std::size_t kNoStep = static_cast<std::size_t>(-1);
    std::size_t stepIndex = kNoStep;  // kNoStep for errors of the whole file
    std::string field;                // empty when the error is not about one field
    std::string message;
    // "script step 3, field \"x\": expected a number"
    std::string Text() const;
};

// Thrown by StepReader::Fail (and so by any factory that calls it); ParseInputScript catches it and
// returns the error. It never leaves the parser.
struct ScriptParseFailure {
    ScriptError error;
};

// What a running step sees each frame.
struct ScriptContext {
    Scene& scene;
    InputSystem& input;
    std::int64_t frame;  // the frame being sampled
    std::size_t stepIndex;
};

// One parsed step. Run is called in phase 2 of each frame from the frame the step starts in, until
// it returns true; the next step may then start in the same frame.
class ScriptStep {
public:
    virtual ~ScriptStep() = default;
    virtual bool Run(ScriptContext& context) = 0;
};

// Reads the fields of one step. Each failed read throws a ScriptError naming the step and the
// field, which ParseInputScript returns; fields a step kind never read are reported as unknown.
class StepReader {
public:
    StepReader(const nlohmann::json& step, std::size_t index, const ScriptStepRegistry& registry)
        : step_(step), index_(index), registry_(registry) {}

    std::size_t Index() const { return index_; }
    // The registry being parsed with, for steps that look up sub-kinds (as "wait" does).
    const ScriptStepRegistry& Registry() const { return registry_; }
    bool Has(std::string_view field) const;
    const nlohmann::json& Raw(std::string_view field);
    double Number(std::string_view field);
    std::optional<double> OptionalNumber(std::string_view field);
    std::int64_t Integer(std::string_view field, std::int64_t min, std::int64_t max);
    std::optional<std::int64_t> OptionalInteger(std::string_view field, std::int64_t min, std::int64_t max);
    std::string String(std::string_view field);
    // A point on the virtual screen given as [x, y].
    glm::vec2 ScreenPoint(std::string_view field);
    // A point given as two number fields, such as "x" and "y".
    glm::vec2 ScreenPoint(std::string_view xField, std::string_view yField);
    [[noreturn]] void Fail(std::string_view field, std::string message) const;

    const std::set<std::string, std::less<>>& ReadFields() const { return read_; }

private:
    float Coordinate(std::string_view field, const nlohmann::json& value, float limit) const;

    const nlohmann::json& step_;
    std::size_t index_;
    const ScriptStepRegistry& registry_;
    std::set<std::string, std::less<>> read_;
};

using StepFactory = std::function<std::unique_ptr<ScriptStep>(StepReader& reader)>;
// A wait condition: true once the wait is over. `argument` is the text after "name:" (may be empty).
using WaitCondition = std::function<bool(ScriptContext& context)>;
using WaitFactory = std::function<WaitCondition(std::string_view argument, StepReader& reader)>;

class ScriptStepRegistry {
public:
    // A registry with "touch", "tap" and "wait" (with "frames:N").
    static ScriptStepRegistry WithBuiltIns();

    // Registers (or replaces) the step kind named by the key `kind`.
    void Register(std::string kind, StepFactory factory);
    // Registers (or replaces) a condition for "wait": "name" or "name:argument".
    void RegisterWait(std::string name, WaitFactory factory);

    const StepFactory* Find(std::string_view kind) const;
    const WaitFactory* FindWait(std::string_view name) const;
    std::vector<std::string> Kinds() const;
    std::vector<std::string> WaitNames() const;

private:
    std::map<std::string, StepFactory, std::less<>> steps_;
    std::map<std::string, WaitFactory, std::less<>> waits_;
};

struct ScriptEntry {
    std::optional<std::int64_t> frame;
    std::unique_ptr<ScriptStep> step;
};

struct InputScript {
    std::vector<ScriptEntry> steps;
};

std::variant<InputScript, ScriptError> ParseInputScript(const nlohmann::json& script, const ScriptStepRegistry& registry);
std::variant<InputScript, ScriptError> ParseInputScript(std::string_view text, const ScriptStepRegistry& registry);
// Reads and parses a script file; unreadable files and bad JSON are errors of the whole file.
std::variant<InputScript, ScriptError> LoadInputScript(const std::filesystem::path& file, const ScriptStepRegistry& registry);

// Plays a script into the input system it is added to (InputSystem::AddSource).
class ScriptPlayer : public InputSource {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}
    void Feed(InputSystem& input, Scene& scene) override;
    bool Finished() const { return next_ >= script_.steps.size(); }
    std::size_t CurrentStep() const { return next_; }

private:
    InputScript script_;
    std::size_t next_ = 0;
};

}  // namespace engine
