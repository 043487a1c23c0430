// Scripted input: steps at frames, played into the touch model in frame phase 2 of a real scene.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"

namespace {

using engine::InputSystem;
using engine::ScriptError;
using engine::ScriptStepRegistry;
using engine::TouchPhase;

// Parses a script the test expects to be valid. A parse error is recorded as a failure with its
// text and an empty script comes back, so the calling test runs on instead of throwing from
// std::get. The default registry is a temporary that lives until the end of the full expression
// calling Parse.
engine::InputScript Parse(const std::string& text, const ScriptStepRegistry& registry = ScriptStepRegistry::WithBuiltIns()) {
    auto result = engine::ParseInputScript(std::string_view(text), registry);
    if (auto* err = std::get_if<ScriptError>(&result)) {
        ADD_FAILURE() << err->Text();
        return {};
    }
    return std::move(std::get<engine::InputScript>(result));
}

// Runs the script in a scene and writes down each frame's phase (frames from 1).
struct ScriptRun {
    explicit ScriptRun(engine::InputScript script) {
        input = &scene.AddSystem(std::make_unique<InputSystem>());
        // The input system takes ownership of the player and the scene owns the input system, so
        // both members are borrowed pointers, valid as long as this ScriptRun. The cast down holds
        // because the source handed over is the ScriptPlayer made on this line.
        player = static_cast<engine::ScriptPlayer*>(&input->AddSource(std::make_unique<engine::ScriptPlayer>(std::move(script))));
    }
    // Advances the scene by count more frames, so a second call carries on where the first
    // stopped. Each entry is the phase of touch 0 after the frame, followed by its position cut to
    // whole numbers, as in "Moved 610,890"; a None frame has no position.
    std::vector<std::string> Frames(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            scene.RunFrame();
            const auto t = input->GetTouch(0);
            std::string s = engine::ToString(t.phase);
            if (t.phase != TouchPhase::None) s += " " + std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y));
            out.push_back(s);
        }
        return out;
    }
    engine::Scene scene;
    InputSystem* input;
    engine::ScriptPlayer* player;
};

TEST(InputScript, StepsLandOnTheirFrames) {
    ScriptRun run(Parse(R"([
        {"frame": 2, "touch": "down", "x": 540, "y": 960},
        {"frame": 4, "touch": "move", "x": 600, "y": 900},
        {"touch": "move", "x": 610, "y": 890, "comment": "same frame: merges into one move"},
        {"frame": 5, "touch": "up"},
        {"frame": 7, "tap": [100, 1800]},
        {"wait": "frames:3", "comment": "starts in frame 7 with the tap: the next step comes in frame 10"},
        {"tap": [1080, 0]}
    ])"));
    // Frame 3 has no step, so the held touch reads Stationary. A tap covers two frames: the one at
    // frame 7 begins there and ends in 8. The wait then holds the last tap until frame 10, and its
    // x of 1080 shows that the screen's right edge still counts as inside.
    EXPECT_EQ(run.Frames(13), (std::vector<std::string>{"None", "Began 540,960", "Stationary 540,960", "Moved 610,890", "Ended 610,890", "None",
                                                        "Began 100,1800", "Ended 100,1800", "None", "Began 1080,0", "Ended 1080,0", "None",
                                                        "None"}));
    EXPECT_TRUE(run.player->Finished());
}

TEST(InputScript, ErrorsNameTheStepAndTheField) {
    struct Case {
        const char* script;
        const char* text;
    };
    // Each text is looked for anywhere in the message, so an entry may give only a part, such as
    // "must be between 1 and". Steps are counted from 0, which is why the second step in a list is
    // reported as step 1.
    const Case cases[] = {
        {R"({"tap": [1, 2]})", "script: expected a list of steps"},
        {R"([{"tap": [1, 2]}, 7])", "script step 1: expected an object, got 7"},
        {R"([{"frame": 3}])", "script step 0: no step kind (one of: tap, touch, wait)"},
        {R"([{"tap": [1, 2], "touch": "down"}])", "script step 0, field \"touch\": a step has one kind, and this one also has \"tap\""},
        {R"([{"tap": [1]}])", "script step 0, field \"tap\": expected [x, y], got [1]"},
        {R"([{"tap": [1, 2]}, {"tap": [2000, 5]}])", "script step 1, field \"tap\": 2000 is outside the screen (0 to 1080)"},
        {R"([{"touch": "down", "x": 5}])", "script step 0, field \"y\": missing"},
        {R"([{"touch": "down", "x": "5", "y": 3}])", "script step 0, field \"x\": expected a number, got \"5\""},
        {R"([{"touch": "press", "x": 5, "y": 3}])", "script step 0, field \"touch\": expected \"down\", \"move\" or \"up\", got \"press\""},
        {R"([{"touch": "up", "x": 5, "y": 3, "z": 1}])", "script step 0, field \"z\": unknown field for a \"touch\" step"},
        {R"([{"frame": 0, "tap": [1, 1]}])", "script step 0, field \"frame\": must be between 1 and"},
        {R"([{"frame": 2.5, "tap": [1, 1]}])", "script step 0, field \"frame\": expected a whole number, got 2.5"},
        {R"([{"frame": 9, "tap": [1, 1]}, {"frame": 4, "tap": [1, 1]}])", "script step 1, field \"frame\": frame 4 comes before the frame 9"},
        {R"([{"wait": "frames:x"}])", "script step 0, field \"wait\": \"frames:N\" needs a whole number of frames from 0 to 1000000, got \"x\""},
        {R"([{"wait": "frames:1000001"}])", "script step 0, field \"wait\": \"frames:N\" needs a whole number of frames from 0 to 1000000"},
        {R"([{"tap": [1, 1]}, {"frame": 1000000000000, "tap": [1, 1]}])", "script step 1, field \"frame\": must be between 1 and 1000000, got 1000000000000"},
        {R"([{"wait": "frames:1", "timeout": 1000001}])", "script step 0, field \"timeout\": must be between 1 and 1000000"},
        {R"([{"tap": [1e400, 1]}])", "script: not valid JSON: number overflow"},
        {R"([{"wait": "frames:-3"}])", "script step 0, field \"wait\": \"frames:N\" needs a whole number"},
        {R"([{"wait": "clear"}])", "script step 0, field \"wait\": unknown condition \"clear\" (known: frames)"},
        {R"([{"wait": "frames:1", "timeout": 0}])", "script step 0, field \"timeout\": must be between 1 and"},
        {"[{\"tap\": [1, 2]}", "script: not valid JSON"},
    };
    for (const Case& c : cases) {
        auto result = engine::ParseInputScript(std::string_view(c.script), ScriptStepRegistry::WithBuiltIns());
        // A script that parses after all ends the test here, since there is no error to read; a
        // wrong message below only marks its own case and the loop goes on.
        ASSERT_TRUE(std::holds_alternative<ScriptError>(result)) << c.script;
        const std::string text = std::get<ScriptError>(result).Text();
        EXPECT_NE(text.find(c.text), std::string::npos) << "got: " << text;
    }
}

// Nesting that would overflow the stack when quoted, and files that never end, are refused up
// front; the nesting names its step.
TEST(InputScript, DeepNestingAndEndlessFilesAreErrors) {
    // 100000 opening brackets and as many closing ones, placed after one good step, so the error
    // has to name step 1.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto nested = engine::ParseInputScript(std::string_view(R"([{"tap": [1, 1]}, )" + deep + "]"), ScriptStepRegistry::WithBuiltIns());
    ASSERT_TRUE(std::holds_alternative<ScriptError>(nested));
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with this text.
    EXPECT_EQ(std::get<ScriptError>(nested).Text().rfind("script step 1: nested deeper than 64 levels", 0), 0u) << std::get<ScriptError>(nested).Text();

    // This device never reaches an end of file, so loading has to stop at its size limit: 4194304
    // bytes, which is 4 * 1024 * 1024.
    auto endless = engine::LoadInputScript("/dev/zero", ScriptStepRegistry::WithBuiltIns());
    ASSERT_TRUE(std::holds_alternative<ScriptError>(endless));
    EXPECT_NE(std::get<ScriptError>(endless).Text().find("/dev/zero is larger than 4194304 bytes"), std::string::npos);
}

TEST(InputScript, OtherCodeAddsStepKindsAndWaitConditions) {
    // A "drag" step and a "score" wait registered from outside, as the game does with its own.
    ScriptStepRegistry registry = ScriptStepRegistry::WithBuiltIns();
    // Presses at the start point, moves in equal parts and releases at the end point. Run is
    // called once per frame until it returns true, so a drag of N frames takes N + 1 calls.
    class Drag : public engine::ScriptStep {
    public:
        Drag(glm::vec2 from, glm::vec2 to, int frames) : from_(from), to_(to), frames_(frames) {}
        bool Run(engine::ScriptContext& c) override {
            if (step_ == 0) c.input.PressDown(from_);
            else c.input.MoveTo(from_ + (to_ - from_) * (static_cast<float>(step_) / frames_));
            // Compares the count before raising it. With 2 frames, calls 0 and 1 return false;
            // call 2 has just moved to the end point and falls through to the release.
            if (step_++ < frames_) return false;
            c.input.Release();
            return true;
        }

    private:
        glm::vec2 from_, to_;
        int frames_, step_ = 0;
    };
    registry.Register("drag", [](engine::StepReader& r) {
        const glm::vec2 from = r.ScreenPoint("drag");
        const glm::vec2 to = r.ScreenPoint("to");
        // The lower bound of 1 keeps the division by frames_ in Run away from zero.
        const auto frames = r.Integer("frames", 1, 600);
        return std::make_unique<Drag>(from, to, static_cast<int>(frames));
    });
    int score = 0;
    registry.RegisterWait("score", [&score](std::string_view argument, engine::StepReader& r) -> engine::WaitCondition {
        // Checked before std::stoi, which throws on an empty string.
        if (argument.empty()) r.Fail("wait", "\"score:N\" needs a number");
        const int target = std::stoi(std::string(argument));
        // score is held by reference so that the condition sees later changes, and must outlive
        // the script run; target is copied because it ends with this factory call.
        return [&score, target](engine::ScriptContext&) { return score >= target; };
    });

    ScriptRun run(Parse(R"([{"drag": [0, 0], "to": [40, 80], "frames": 2}, {"wait": "score:2"}, {"tap": [5, 5]}])", registry));
    // The last move and the release share a frame: they read as one Ended at the end point.
    EXPECT_EQ(run.Frames(4), (std::vector<std::string>{"Began 0,0", "Moved 20,40", "Ended 40,80", "None"}));
    // The drag is over, but score is still 0, so the wait holds back the tap.
    EXPECT_FALSE(run.player->Finished());
    score = 2;
    // The wait ends and the tap begins in the same frame, so no None entry comes first.
    EXPECT_EQ(run.Frames(2), (std::vector<std::string>{"Began 5,5", "Ended 5,5"}));
    EXPECT_TRUE(run.player->Finished());

    // Without a colon and number the condition gets an empty argument, which the factory above
    // refuses.
    auto bad = engine::ParseInputScript(std::string_view(R"([{"wait": "score"}])"), registry);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(bad));
    EXPECT_EQ(std::get<ScriptError>(bad).Text(), "script step 0, field \"wait\": \"score:N\" needs a number");
}

TEST(InputScript, WaitTimesOutWithALogLineAndGoesOn) {
    ScriptStepRegistry registry = ScriptStepRegistry::WithBuiltIns();
    registry.RegisterWait("never", [](std::string_view, engine::StepReader&) -> engine::WaitCondition {
        // Never true, so only the timeout can end this wait.
        return [](engine::ScriptContext&) { return false; };
    });
    engine::Log::SetEchoToStderr(false);
    engine::Log::ClearCapture();
    ScriptRun run(Parse(R"([{"wait": "never", "timeout": 3}, {"tap": [1, 1]}])", registry));
    // The wait starts in frame 1 and uses up frames 1 to 3; the tap begins in frame 4.
    EXPECT_EQ(run.Frames(5), (std::vector<std::string>{"None", "None", "None", "Began 1,1", "Ended 1,1"}));
    EXPECT_TRUE(engine::Log::Contains("script step 0: wait for never timed out after 3 frames"));
    // The echo setting belongs to Log and not to this test, so it is turned back on for whatever
    // runs next.
    engine::Log::SetEchoToStderr(true);
}

TEST(InputScript, FilesAreReadAndTheirErrorsNameTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / "wattway-input-script-test";
    // Accepts a folder that already exists, and opening the streams below empties old files, so
    // leftovers from an earlier run do not matter.
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(good) << R"([{"frame": 1, "tap": [10, 10]}])";
    auto result = engine::LoadInputScript(good, ScriptStepRegistry::WithBuiltIns());
    ASSERT_TRUE(std::holds_alternative<engine::InputScript>(result));
    EXPECT_EQ(std::get<engine::InputScript>(result).steps.size(), 1u);

    const auto bad = dir / "bad.json";
    std::ofstream(bad) << R"([{"tap": [10]}])";
    auto error = engine::LoadInputScript(bad, ScriptStepRegistry::WithBuiltIns());
    ASSERT_TRUE(std::holds_alternative<ScriptError>(error));
    EXPECT_NE(std::get<ScriptError>(error).Text().find("bad.json"), std::string::npos);

    // Nothing writes none.json, so this takes the path where the file cannot be opened.
    auto missing = engine::LoadInputScript(dir / "none.json", ScriptStepRegistry::WithBuiltIns());
    ASSERT_TRUE(std::holds_alternative<ScriptError>(missing));
    EXPECT_NE(std::get<ScriptError>(missing).Text().find("cannot read"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
