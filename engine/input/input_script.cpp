/*
 * Turns a JSON list of steps into runnable steps, then plays them into the input system. For each
 * step object the registry gives the factory of its kind, the factory pulls its fields through a
 * StepReader, and a failed read throws out to ParseInputScript, which returns it as an error
 * value. The reader notes the fields it hands out, and that record is how unknown ones are found.
 * Playing keeps one position in the list and runs steps until one is not yet due or not finished.
 * Kinds and wait conditions are looked up while parsing, so they must be registered before it.
 */
#include "engine/input/input_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_screen.h"

namespace engine {

using nlohmann::json;

std::string ScriptError::Text() const {
    std::string out = "script";
    if (stepIndex != kNoStep) out += " step " + std::to_string(stepIndex);
    if (!field.empty()) out += ", field \"" + field + "\"";
    return out + ": " + message;
}

// ---- StepReader ----

bool StepReader::Has(std::string_view field) const { return step_.contains(field); }

// Throws instead of returning, so the code after a failed check can rely on the value. A factory
// called from anywhere but ParseInputScript has to be ready for the exception itself.
void StepReader::Fail(std::string_view field, std::string message) const {
    throw ScriptParseFailure{ScriptError{index_, std::string(field), std::move(message)}};
}

// The other readers get their values through here, which is what marks a field as known to the
// step. Has does not mark it: a field that is only tested for is still reported as unknown.
const json& StepReader::Raw(std::string_view field) {
    auto it = step_.find(field);
    if (it == step_.end()) Fail(field, "missing");
    read_.emplace(field);
    return *it;
}

double StepReader::Number(std::string_view field) {
    const json& v = Raw(field);
    if (!v.is_number()) Fail(field, "expected a number, got " + JsonExcerpt(v));
    const double d = v.get<double>();
    // JSON text cannot spell infinity or NaN, but a json value built in code can hold them.
    if (!std::isfinite(d)) Fail(field, "expected a finite number");
    return d;
}

// Only a missing field counts as absent. One that is present as null goes on to Number and fails
// there.
std::optional<double> StepReader::OptionalNumber(std::string_view field) {
    if (!Has(field)) return std::nullopt;
    return Number(field);
}

// Both bounds are allowed values. A number written as 10.0 is held as floating point and refused,
// although it is whole.
std::int64_t StepReader::Integer(std::string_view field, std::int64_t min, std::int64_t max) {
    const json& v = Raw(field);
    if (!v.is_number_integer()) Fail(field, "expected a whole number, got " + JsonExcerpt(v));
    // Unsigned values above the signed range would wrap: read them as too large instead.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        Fail(field, "must be at most " + std::to_string(max));
    }
    const auto n = v.get<std::int64_t>();
    if (n < min || n > max) Fail(field, "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", got " + std::to_string(n));
    return n;
}

std::optional<std::int64_t> StepReader::OptionalInteger(std::string_view field, std::int64_t min, std::int64_t max) {
    if (!Has(field)) return std::nullopt;
    return Integer(field, min, max);
}

std::string StepReader::String(std::string_view field) {
    const json& v = Raw(field);
    if (!v.is_string()) Fail(field, "expected a text, got " + JsonExcerpt(v));
    return v.get<std::string>();
}

// Both edges of the screen are accepted: with a limit of 1080, 1080 passes and 1080.5 fails. The
// value must come from Raw, since nothing is marked as read here.
float StepReader::Coordinate(std::string_view field, const json& v, float limit) const {
    if (!v.is_number()) Fail(field, "expected a number, got " + JsonExcerpt(v));
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < 0.0 || d > limit) {
        // A stream prints the float limit as 1080, where std::to_string would give 1080.000000.
        std::ostringstream os;
        os << JsonExcerpt(v) << " is outside the screen (0 to " << limit << ")";
        Fail(field, os.str());
    }
    return static_cast<float>(d);
}

glm::vec2 StepReader::ScreenPoint(std::string_view field) {
    const json& v = Raw(field);
    if (!v.is_array() || v.size() != 2) Fail(field, "expected [x, y], got " + JsonExcerpt(v));
    return {Coordinate(field, v[0], kVirtualScreenWidth), Coordinate(field, v[1], kVirtualScreenHeight)};
}

glm::vec2 StepReader::ScreenPoint(std::string_view xField, std::string_view yField) {
    const float x = Coordinate(xField, Raw(xField), kVirtualScreenWidth);
    const float y = Coordinate(yField, Raw(yField), kVirtualScreenHeight);
    return {x, y};
}

// ---- registry ----

void ScriptStepRegistry::Register(std::string kind, StepFactory factory) { steps_[std::move(kind)] = std::move(factory); }
void ScriptStepRegistry::RegisterWait(std::string name, WaitFactory factory) { waits_[std::move(name)] = std::move(factory); }

// The pointer leads into the map, so it must not outlive the registry. Null means an unknown name;
// a non-null result can still hold an empty function, which callers check separately.
const StepFactory* ScriptStepRegistry::Find(std::string_view kind) const {
    auto it = steps_.find(kind);
    return it == steps_.end() ? nullptr : &it->second;
}

const WaitFactory* ScriptStepRegistry::FindWait(std::string_view name) const {
    auto it = waits_.find(name);
    return it == waits_.end() ? nullptr : &it->second;
}

// The map keeps its keys sorted, so error messages list the names in alphabetical order.
std::vector<std::string> ScriptStepRegistry::Kinds() const {
    std::vector<std::string> out;
    for (const auto& [k, f] : steps_) out.push_back(k);
    return out;
}

std::vector<std::string> ScriptStepRegistry::WaitNames() const {
    std::vector<std::string> out;
    for (const auto& [k, f] : waits_) out.push_back(k);
    return out;
}

namespace {

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// A step that does its work once, in the frame it starts.
class InstantStep : public ScriptStep {
public:
    explicit InstantStep(std::function<void(ScriptContext&)> action) : action_(std::move(action)) {}
    bool Run(ScriptContext& context) override {
        action_(context);
        return true;
    }

private:
    std::function<void(ScriptContext&)> action_;
};

// Fields are read and checked here, at parse time, and the lambdas capture the point by value
// because the reader is gone by the time the step runs.
std::unique_ptr<ScriptStep> MakeTouch(StepReader& r) {
    const std::string what = r.String("touch");
    if (what == "down") {
        const glm::vec2 p = r.ScreenPoint("x", "y");
        return std::make_unique<InstantStep>([p](ScriptContext& c) { c.input.PressDown(p); });
    }
    if (what == "move") {
        const glm::vec2 p = r.ScreenPoint("x", "y");
        return std::make_unique<InstantStep>([p](ScriptContext& c) { c.input.MoveTo(p); });
    }
    if (what == "up") {
        // Either field alone asks for a position, so an "up" with only "x" fails with "y" missing
        // rather than falling back to the last position.
        if (r.Has("x") || r.Has("y")) {
            const glm::vec2 p = r.ScreenPoint("x", "y");
            return std::make_unique<InstantStep>([p](ScriptContext& c) { c.input.Release(p); });
        }
        return std::make_unique<InstantStep>([](ScriptContext& c) { c.input.Release(); });
    }
    r.Fail("touch", "expected \"down\", \"move\" or \"up\", got \"" + what + "\"");
}

std::unique_ptr<ScriptStep> MakeTap(StepReader& r) {
    const glm::vec2 p = r.ScreenPoint("tap");
    // Both events are queued at once and the step is done, so the next one may start in the same
    // frame. Two taps in a row queue four events, which are then read as Began, Ended, Began,
    // Ended over four frames.
    return std::make_unique<InstantStep>([p](ScriptContext& c) {
        c.input.PressDown(p);
        c.input.Release(p);
    });
}

// Holds the script at this step until the condition is true or the timeout has passed.
class WaitStep : public ScriptStep {
public:
    WaitStep(std::string text, WaitCondition condition, std::optional<std::int64_t> timeout)
        : text_(std::move(text)), condition_(std::move(condition)), timeout_(timeout) {}
    bool Run(ScriptContext& c) override {
        if (!started_) {
            started_ = true;
            startFrame_ = c.frame;
        }
        // The condition is asked before the timeout, so one that comes true in the very last frame
        // ends the wait without a warning. A wait started in frame 10 with a timeout of 5 gives up
        // in frame 15.
        if (condition_(c)) return true;
        if (timeout_ && c.frame - startFrame_ >= *timeout_) {
            Log::Warning("script step " + std::to_string(c.stepIndex) + ": wait for " + text_ + " timed out after " +
                         std::to_string(*timeout_) + " frames");
            return true;
        }
        return false;
    }

private:
    std::string text_;
    WaitCondition condition_;
    std::optional<std::int64_t> timeout_;
    bool started_ = false;
    std::int64_t startFrame_ = 0;
};

WaitCondition MakeFramesWait(std::string_view argument, StepReader& r) {
    std::int64_t n = -1;
    std::size_t used = 0;
    try {
        n = std::stoll(std::string(argument), &used);
    } catch (const std::exception&) {
        // Text that is no number, or one too large for the type, leaves n at -1 and is refused by
        // the check below.
        used = 0;
    }
    // Comparing the used length catches trailing text: for "30x" only 2 of 3 characters are used.
    // A plain "frames" without a colon arrives as an empty argument.
    if (argument.empty() || used != argument.size() || n < 0 || n > kMaxScriptFrames) {
        r.Fail("wait", "\"frames:N\" needs a whole number of frames from 0 to " + std::to_string(kMaxScriptFrames) + ", got \"" +
                           Excerpt(argument) + "\"");
    }
    // Counted from the frame the wait starts in, so the next step starts exactly n frames later.
    auto start = std::make_shared<std::optional<std::int64_t>>();
    // The start sits behind a shared pointer because std::function may copy the lambda, and the
    // copies must agree on it. With n = 30 and a first call in frame 20, the wait ends in frame
    // 50; with n = 0 it ends at once.
    return [n, start](ScriptContext& c) {
        if (!*start) *start = c.frame;
        return c.frame - **start >= n;
    };
}

std::unique_ptr<ScriptStep> MakeWait(StepReader& r) {
    const ScriptStepRegistry& registry = r.Registry();
    const std::string text = r.String("wait");
    // Only the first colon splits: "a:b:c" gives the name "a" and the argument "b:c". Without a
    // colon the whole text is the name.
    const auto colon = text.find(':');
    const std::string name = text.substr(0, colon);
    const std::string argument = colon == std::string::npos ? "" : text.substr(colon + 1);
    const WaitFactory* factory = registry.FindWait(name);
    if (!factory || !*factory) {
        r.Fail("wait", "unknown condition \"" + name + "\" (known: " + JoinNames(registry.WaitNames()) + ")");
    }
    // The factory gets a view of a local string, so a condition that needs the argument later has
    // to keep its own copy.
    WaitCondition condition = (*factory)(argument, r);
    const auto timeout = r.OptionalInteger("timeout", 1, kMaxScriptFrames);
    return std::make_unique<WaitStep>(text, std::move(condition), timeout);
}

}  // namespace

ScriptStepRegistry ScriptStepRegistry::WithBuiltIns() {
    ScriptStepRegistry r;
    r.Register("touch", MakeTouch);
    r.Register("tap", MakeTap);
    r.Register("wait", MakeWait);
    r.RegisterWait("frames", MakeFramesWait);
    return r;
}

// Stops at the first error and drops the steps made so far, so the caller gets either the whole
// script or one error.
std::variant<InputScript, ScriptError> ParseInputScript(const json& script, const ScriptStepRegistry& registry) {
    if (!script.is_array()) return ScriptError{ScriptError::kNoStep, "", "expected a list of steps"};
    InputScript out;
    std::optional<std::int64_t> lastFrame;
    try {
        for (std::size_t i = 0; i < script.size(); ++i) {
            const json& step = script[i];
            if (!step.is_object()) return ScriptError{i, "", "expected an object, got " + JsonExcerpt(step)};
            StepReader reader(step, i, registry);

            std::string kind;
            // Finds the kind by testing each key against the registry. Going through all keys, not
            // just up to the first match, is what catches a step with both "tap" and "touch".
            for (const auto& [key, value] : step.items()) {
                if (!registry.Find(key)) continue;
                if (!kind.empty()) return ScriptError{i, key, "a step has one kind, and this one also has \"" + kind + "\""};
                kind = key;
            }
            if (kind.empty()) return ScriptError{i, "", "no step kind (one of: " + JoinNames(registry.Kinds()) + ")"};

            ScriptEntry entry;
            entry.frame = reader.OptionalInteger("frame", 1, kMaxScriptFrames);
            // Steps without a frame leave lastFrame alone, and equal frames are fine: 10, none, 10
            // is accepted, while 10, none, 9 is refused.
            if (entry.frame && lastFrame && *entry.frame < *lastFrame) {
                return ScriptError{i, "frame", "frame " + std::to_string(*entry.frame) + " comes before the frame " +
                                                   std::to_string(*lastFrame) + " of an earlier step"};
            }
            if (entry.frame) lastFrame = entry.frame;
            // The value is not used; reading it only keeps the field from being reported as
            // unknown.
            if (reader.Has("comment")) reader.Raw("comment");

            const StepFactory* factory = registry.Find(kind);
            if (!*factory) return ScriptError{i, kind, "no handler is registered for this step kind"};
            entry.step = (*factory)(reader);
            if (!entry.step) return ScriptError{i, kind, "the step could not be made"};
            // Has to come after the factory, whose reads fill the set. In {"tap": [5, 5], "x": 3}
            // nothing reads "x", so it is reported.
            for (const auto& [key, value] : step.items()) {
                if (!reader.ReadFields().contains(key)) return ScriptError{i, key, "unknown field for a \"" + kind + "\" step"};
            }
            out.steps.push_back(std::move(entry));
        }
    } catch (const ScriptParseFailure& failure) {
        return failure.error;
    }
    return out;
}

namespace {

// The whole-file error of a text that is no usable JSON; a nesting refused inside a step names it.
ScriptError TextError(const JsonRead& read) {
    ScriptError error{ScriptError::kNoStep, "", read.error};
    std::size_t step = 0;
    const std::string& at = read.errorPath;
    if (at.size() > 1 && at[0] == '[') {
        // A path that starts with "[3]" gives step 3. The closing bracket is required, and without
        // a full match the error stays one of the whole file.
        const auto [end, ec] = std::from_chars(at.data() + 1, at.data() + at.size(), step);
        if (ec == std::errc() && end < at.data() + at.size() && *end == ']') error.stepIndex = step;
    }
    return error;
}

}  // namespace

std::variant<InputScript, ScriptError> ParseInputScript(std::string_view text, const ScriptStepRegistry& registry) {
    const JsonRead read = ParseJson(text);
    if (!read.Ok()) return TextError(read);
    return ParseInputScript(*read.value, registry);
}

std::variant<InputScript, ScriptError> LoadInputScript(const std::filesystem::path& file, const ScriptStepRegistry& registry) {
    const std::string name = ValidUtf8(file.string());
    // Not only regular files: a script may come through a pipe. Either way it is read only so far.
    std::ifstream in(file, std::ios::binary);
    if (!in) return ScriptError{ScriptError::kNoStep, "", "cannot read " + name};
    std::string text;
    char buffer[64 * 1024];
    while (in) {
        // The last read usually comes up short and sets the fail state, so its bytes are added
        // before the loop tests the stream again. Checking the size per block keeps the text at
        // most one buffer above the limit, even for a pipe that never ends.
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            return ScriptError{ScriptError::kNoStep, "", name + " is larger than " + std::to_string(kMaxScriptBytes) + " bytes"};
        }
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error from a normal
    // finish.
    if (in.bad()) return ScriptError{ScriptError::kNoStep, "", "cannot read " + name};
    const JsonRead read = ParseJson(text);
    auto result = read.Ok() ? ParseInputScript(*read.value, registry) : std::variant<InputScript, ScriptError>(TextError(read));
    if (auto* err = std::get_if<ScriptError>(&result)) err->message += " (in " + name + ")";
    return result;
}

// ---- player ----

void ScriptPlayer::Feed(InputSystem& input, Scene& scene) {
    const std::int64_t frame = scene.Time().frameCount;
    while (next_ < script_.steps.size()) {
        ScriptEntry& entry = script_.steps[next_];
        // The frame is a lower bound, not an appointment: if the steps before a "frame": 10 step
        // finish in frame 15, it starts in frame 15.
        if (entry.frame && frame < *entry.frame) return;
        ScriptContext context{scene, input, frame, next_};
        // An unfinished step keeps its place and is run again on the next Feed, so it must hold
        // its own progress, as WaitStep does.
        if (!entry.step->Run(context)) return;
        ++next_;
    }
}

}  // namespace engine
