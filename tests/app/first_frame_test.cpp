// The first frame a player sees shows the stage as it will rest: its cables were let fall when
// the stage was built, so at frame 60 every cable lies where it lay in that first frame.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "app/exit_status.h"
#include "app/run_session.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/rope/rope.h"

namespace {

struct FirstFrame {
    int shownAt = 0;        // the first frame ready to show; 0 when the run could not start
    int cables = 0;
    float worstMove = -1;   // the farthest any cable particle lies at frame 60 from where it was
};

std::vector<std::vector<glm::vec3>> Cables(engine::Scene& scene) {
    std::vector<std::vector<glm::vec3>> out;
    for (engine::Rope* rope : scene.FindObjectsOfType<engine::Rope>()) out.push_back(rope->ParticlePositions());
    return out;
}

// Each run in a process of its own, as a player's run is (some settings are read once per process).
FirstFrame PlayInFreshProcess(int level) {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        ::close(channel[0]);
        engine::Log::SetEchoToStderr(false);
        app::Arguments args;
        args.headless = true;
        args.level = level;
        int status = app::kExitOk;
        FirstFrame result;
        if (auto run = app::RunSession::Open(args, app::RunMode::Headless, status)) {
            engine::Scene& scene = run->Scene();
            for (int frame = 1; frame <= 10 && !result.shownAt; ++frame) {
                scene.RunFrame();
                if (run->ReadyToShow()) result.shownAt = frame;
            }
            const auto first = Cables(scene);
            while (scene.Time().frameCount < 60) scene.RunFrame();
            const auto later = Cables(scene);
            result.cables = static_cast<int>(first.size());
            if (result.shownAt && later.size() == first.size()) {
                result.worstMove = 0;
                for (std::size_t c = 0; c < first.size(); ++c) {
                    if (first[c].size() != later[c].size()) result.worstMove = 1e9f;
                    for (std::size_t i = 0; i < std::min(first[c].size(), later[c].size()); ++i) {
                        result.worstMove = std::max(result.worstMove, glm::distance(first[c][i], later[c][i]));
                    }
                }
            }
        }
        const bool sent = ::write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    FirstFrame result;
    if (::read(channel[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) result = {};
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

class FirstShownFrame : public ::testing::TestWithParam<int> {};

TEST_P(FirstShownFrame, ShowsTheCablesWhereTheyStillLieAtFrameSixty) {
    const FirstFrame f = PlayInFreshProcess(GetParam());
    ASSERT_GT(f.shownAt, 0) << "no frame was ready to show";
    EXPECT_LE(f.shownAt, 3) << "the stage came late";
    ASSERT_GT(f.cables, 0);
    // A few hundredths: a plug finding its footing moves its cable's end a little.
    EXPECT_LT(f.worstMove, 0.05f) << "a cable moved after the first frame";
}

// Every stage without a hazard (hazards move cables on purpose): the power, extension and device
// stages of levels 1 to 6 and the pickup stages of levels 10 to 12. Among them: cables that leave
// the back of a device for a plug in front of it (8, 12, 15), one over a wall (20), plugs that
// start in a socket (5) or over a strip's edge (4, 11).
std::vector<int> StagesWithoutHazards() {
    std::vector<int> levels;
    for (int level = 1; level <= 24; ++level) levels.push_back(level);
    for (int level = 37; level <= 48; ++level) levels.push_back(level);
    return levels;
}
INSTANTIATE_TEST_SUITE_P(Levels, FirstShownFrame, ::testing::ValuesIn(StagesWithoutHazards()), [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
