// The same seed, data and script give the same run, bit for bit: a hash of the whole scene (every
// object's pose and active flag, every rope particle, every body's speed) and of the state report,
// taken every few frames of a few scripted plays, must equal the figure recorded for this build of
// the game. Speed work must leave it alone; a change that means to alter the simulation (new
// content, new physics) records the new figures printed by the failure.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "app/exit_status.h"
#include "app/run_session.h"
#include "app/scene_setup.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope.h"

namespace {

class Fnv {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 1099511628211ull;
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
    void Float(float f) { Word(std::bit_cast<std::uint32_t>(f)); }
    void Vec(glm::vec3 v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Word(std::uint64_t w) { Bytes(&w, sizeof w); }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

void HashObject(Fnv& h, const engine::GameObject& object) {
    h.Text(object.Name());
    h.Word(object.ActiveSelf() ? 1 : 0);
    const engine::Transform& t = object.GetTransform();
    h.Vec(t.LocalPosition());
    const glm::quat q = t.LocalRotation();
    for (int i = 0; i < 4; ++i) h.Float(q[i]);
    h.Vec(t.LocalScale());
    h.Vec(t.Position());
    if (const auto* rope = object.GetComponent<engine::Rope>()) {
        for (const glm::vec3& p : rope->ParticlePositions()) h.Vec(p);
        h.Word(rope->IsSleeping() ? 1 : 0);
    }
    if (const auto* body = object.GetComponent<engine::RigidBody>()) {
        h.Vec(body->Velocity());
        h.Vec(body->AngularVelocity());
    }
    h.Word(object.ChildCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) HashObject(h, object.Child(i));
}

void HashScene(Fnv& h, app::RunSession& run) {
    engine::Scene& scene = run.Scene();
    h.Word(scene.RootCount());
    for (std::size_t i = 0; i < scene.RootCount(); ++i) HashObject(h, scene.Root(i));
    nlohmann::json state = run.Report().Build();
    state.erase("dataDir");  // a fresh temporary folder each run
    state.erase("log");      // names that folder too
    h.Text(state.dump());
}

struct Play {
    const char* name;
    int level;
    const char* script;
    int frames;
    std::uint64_t hash;
};

// Plays of the stages' own solutions (a clear and the next stage's start, a detour round walls, a
// crank) and of plugs carried about without clearing the stage.
const Play kPlays[] = {
    {"ClearFirstStage", 1, R"([{"drag":"plug:0","frame":10,"frames":12,"rest":12,"to":"socket:0"},{"wait":"clear","timeout":120}])", 300,
     0x465a0dfdd5cbfc7full},
    {"DetoursRoundWalls", 10,
     R"([{"drag":"plug:0","frame":10,"frames":24,"rest":12,"to":"socket:2","via":[[-5.3,0.1],[-5.3,4.3]]},
         {"drag":"plug:1","frames":24,"rest":12,"to":"socket:3","via":[[5.3,0.1],[5.3,4.3]]},
         {"drag":"plug:2","frames":12,"rest":12,"to":"socket:0"},{"drag":"plug:3","frames":12,"rest":12,"to":"socket:4"}])",
     260, 0xb2c97fe87e7b1c18ull},
    {"CrankGenerator", 20,
     R"([{"drag":"plug:0","frame":10,"frames":12,"rest":12,"to":"socket:0"},{"drag":"plug:1","frames":12,"rest":12,"to":"socket:1"},
         {"hold":"socket:1","frames":30}])",
     200, 0x19f2e24219f437e9ull},
    {"CarryPlugsAbout", 12,
     R"([{"drag":"plug:0","frame":5,"frames":20,"rest":5,"to":"socket:3"},{"drag":"plug:1","frames":20,"rest":5,"to":[1.0,2.0]},
         {"touch":"down","x":300,"y":700},{"touch":"move","x":800,"y":900},{"touch":"up","x":800,"y":900},
         {"drag":"plug:0","frames":15,"rest":0,"to":"socket:1"}])",
     240, 0x7e42d8e002c636b2ull},
};

// Test names say which play failed; the bytes of the case say nothing.
void PrintTo(const Play& play, std::ostream* out) { *out << play.name; }

class Determinism : public ::testing::TestWithParam<Play> {};

// The play's hash, or 0 when it could not run. Each play runs in a process of its own, as a player's
// run does: some settings are read once per process, so a second run in one process differs.
std::uint64_t PlayInFreshProcess(const Play& play) {
    int channel[2];
    if (::pipe(channel) != 0) return 0;
    const pid_t child = ::fork();
    if (child < 0) return 0;
    if (child == 0) {
        ::close(channel[0]);
        engine::Log::SetEchoToStderr(false);
        app::Arguments args;
        args.headless = true;
        args.level = play.level;
        int status = app::kExitOk;
        std::uint64_t value = 0;
        auto run = app::RunSession::Open(args, app::RunMode::Headless, status);
        auto script = engine::ParseInputScript(nlohmann::json::parse(play.script), app::ScriptSteps());
        if (run && std::holds_alternative<engine::InputScript>(script)) {
            run->Scene().GetSystem<engine::InputSystem>()->AddSource(std::make_unique<engine::ScriptPlayer>(std::move(std::get<engine::InputScript>(script))));
            Fnv hash;
            for (int frame = 1; frame <= play.frames; ++frame) {
                run->Scene().RunFrame();
                if (frame % 10 == 0) HashScene(hash, *run);
            }
            value = hash.Value();
        }
        run.reset();
        const bool sent = ::write(channel[1], &value, sizeof value) == static_cast<ssize_t>(sizeof value);
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::uint64_t value = 0;
    if (::read(channel[0], &value, sizeof value) != static_cast<ssize_t>(sizeof value)) value = 0;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return value;
}

TEST_P(Determinism, SameRunAsRecorded) {
    const Play& play = GetParam();
    const std::uint64_t hash = PlayInFreshProcess(play);
    ASSERT_NE(hash, 0u) << play.name << " could not be played";
    char recorded[32];
    std::snprintf(recorded, sizeof recorded, "0x%016llxull", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, play.hash) << play.name << " now hashes to " << recorded;
}

INSTANTIATE_TEST_SUITE_P(ScriptedPlays, Determinism, ::testing::ValuesIn(kPlays), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
