#include "app/solver.h"

#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/exit_status.h"
#include "app/run_session.h"
#include "app/scene_setup.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/folders.h"
#include "game/devices/air_device.h"
#include "game/devices/no_battery_object.h"
#include "game/flow/my_game_manager.h"
#include "game/power/hand_generator.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"
#include "game/power/socket_by_mouse.h"
#include "game/stage/stage_instance.h"
#include "game/stage/stage_setup.h"
#include "game/templates/template_list.h"

namespace app {
namespace {

using nlohmann::json;

// How a move is played, and how long the search looks.
constexpr int kFirstMoveFrame = 10;
constexpr int kDragFrames = 12;
constexpr int kDragHold = 15;
constexpr int kSettleFrames = 8;
constexpr int kCrankFrames = 30;
constexpr int kAfterMovesFrames = 75;   // long enough for the slowest device and the dryer's spark
constexpr int kClearTimeout = 120;
constexpr int kMaxMoves = 6;
constexpr int kMaxPlays = 4000;

// What a play of some moves left: cleared, lost, or a position to go on from.
struct Outcome {
    bool cleared = false;
    bool lost = false;
    std::string key;               // the position: where each plug is and what each device has done
    std::vector<int> plugSocket;   // per plug, the socket it is in, -1 when free
    std::vector<std::string> socketKinds;
    std::vector<bool> generatorCharged;  // per socket
    std::vector<std::pair<float, float>> plugHome;  // per plug, where it started (x, z of the stage)
    std::string stageId;
};

StageInstance* CurrentStage() {
    MyGameManager* manager = MyGameManager::Instance();
    StageFacade* facade = manager ? manager->Stage() : nullptr;
    return facade ? dynamic_cast<StageInstance*>(facade->CurrentStage()) : nullptr;
}

int IndexOf(const std::vector<engine::Handle<PlugSocket>>& sockets, const PlugSocket* socket) {
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        if (sockets[i].Get() == socket) return static_cast<int>(i);
    }
    return -1;
}

Outcome Read(StageInstance& stage) {
    Outcome out;
    out.stageId = stage.Data().id;
    std::ostringstream key;
    const auto& sockets = stage.sockets();
    const engine::GameObject* root = stage.GetGameObject().Parent();
    for (const Plug* plug : ScriptPlugs(stage)) {
        const int socket = plug ? IndexOf(sockets, plug->ConnectingSocket()) : -1;
        out.plugSocket.push_back(socket);
        key << socket << ',';
        glm::vec3 at = plug ? plug->GetTransform().Position() : glm::vec3(0.0f);
        if (root) at = root->GetTransform().InverseTransformPoint(at);
        out.plugHome.emplace_back(at.x, at.z);
    }
    key << '|';
    for (const auto& s : sockets) {
        const PlugSocket* socket = s.Get();
        out.socketKinds.emplace_back(socket ? socket->Kind() : "");
        const auto* generator = dynamic_cast<const HandGenerator*>(socket);
        out.generatorCharged.push_back(generator && generator->IsCharged());
        key << (generator && generator->IsCharged() ? 'C' : '-');
        if (const auto* trap = dynamic_cast<const SocketByMouse*>(socket); trap && trap->IsTrapped()) out.lost = true;
    }
    key << '|';
    for (const auto& d : stage.objects()) {
        const NoBatteryObject* device = d.Get();
        key << (device && device->IsConnecting() ? '1' : '0');
        if (const auto* air = dynamic_cast<const AirDevice*>(device)) key << (air->IsEnd() ? 'e' : 'w');
    }
    out.key = key.str();
    return out;
}

json MoveScript(const std::vector<json>& moves) {
    json steps = json::array();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        json step = moves[i];
        if (i == 0) step["frame"] = kFirstMoveFrame;
        steps.push_back(step);
        steps.push_back({{"wait", "frames:" + std::to_string(kSettleFrames)}});
    }
    return steps;
}

class Search {
public:
    Search(const Arguments& base, int level) : base_(base), level_(level) {}

    // Plays `moves` from the start of the stage and says where it led.
    std::optional<Outcome> Play(const std::vector<json>& moves) {
        ++plays_;
        auto folder = engine::MakeTemporaryFolder("wattway-solve-");
        if (!folder) return std::nullopt;
        Arguments args = base_;
        args.headless = true;
        args.level = level_;
        args.dataDir = folder->string();
        args.scriptFile.reset();
        args.stateFile.reset();
        args.screenshotFile.reset();
        std::optional<Outcome> result;
        {
            int status = kExitOk;
            auto run = RunSession::Open(args, RunMode::Headless, status);
            if (!run) {
                std::filesystem::remove_all(*folder);
                return std::nullopt;
            }
            engine::Scene& scene = run->Scene();
            auto parsed = engine::ParseInputScript(MoveScript(moves), ScriptSteps());
            if (auto* error = std::get_if<engine::ScriptError>(&parsed)) {
                std::cerr << "wattway: solver made a bad script: " << error->Text() << "\n";
                std::filesystem::remove_all(*folder);
                return std::nullopt;
            }
            auto* input = scene.GetSystem<engine::InputSystem>();
            auto& player = static_cast<engine::ScriptPlayer&>(input->AddSource(std::make_unique<engine::ScriptPlayer>(std::move(std::get<engine::InputScript>(parsed)))));
            const std::string startStage = Started(scene);
            for (int guard = 0; guard < 100000 && (!player.Finished() || input->PendingCount() > 0); ++guard) scene.RunFrame();
            result = Settle(scene, startStage);
        }
        std::filesystem::remove_all(*folder);
        return result;
    }

    int Plays() const { return plays_; }

private:
    // Runs the first frame so that the stage exists, and names it.
    std::string Started(engine::Scene& scene) {
        scene.RunFrame();
        StageInstance* stage = CurrentStage();
        return stage ? stage->Data().id : std::string();
    }

    // Runs until the stage is cleared or lost, or has had time to show what the moves did.
    std::optional<Outcome> Settle(engine::Scene& scene, const std::string& startStage) {
        for (int f = 0; f < kClearTimeout; ++f) {
            MyGameManager* manager = MyGameManager::Instance();
            if (manager && manager->CurrentState() == GameState::StageClear) {
                Outcome o;
                o.cleared = true;
                o.stageId = startStage;
                return o;
            }
            if (manager && manager->CurrentState() == GameState::GameOver) {
                Outcome o;
                o.lost = true;
                return o;
            }
            if (f >= kAfterMovesFrames) break;
            scene.RunFrame();
        }
        StageInstance* stage = CurrentStage();
        if (!stage) return std::nullopt;
        return Read(*stage);
    }

    Arguments base_;
    int level_;
    int plays_ = 0;
};

// `home`: where each plug lay when the stage began, the place a pulled plug goes back to.
std::vector<json> Moves(const Outcome& at, const std::vector<std::pair<float, float>>& home) {
    std::vector<json> moves;
    const int sockets = static_cast<int>(at.socketKinds.size());
    std::set<int> taken;
    for (int s : at.plugSocket) {
        if (s >= 0) taken.insert(s);
    }
    for (std::size_t p = 0; p < at.plugSocket.size(); ++p) {
        for (int s = 0; s < sockets; ++s) {
            if (taken.count(s)) continue;
            moves.push_back({{"drag", "plug:" + std::to_string(p)}, {"to", "socket:" + std::to_string(s)}, {"frames", kDragFrames}, {"rest", kDragHold}});
        }
        if (at.plugSocket[p] >= 0) {
            const auto [x, z] = p < home.size() ? home[p] : at.plugHome[p];
            moves.push_back({{"drag", "plug:" + std::to_string(p)}, {"to", {x, z}}, {"frames", kDragFrames}, {"rest", kDragHold}});
        }
    }
    for (int s = 0; s < sockets; ++s) {
        if (at.socketKinds[static_cast<std::size_t>(s)] == "HandGenerator" && !at.generatorCharged[static_cast<std::size_t>(s)]) {
            moves.push_back({{"hold", "socket:" + std::to_string(s)}, {"frames", kCrankFrames}});
        }
    }
    return moves;
}

struct Solution {
    bool solved = false;
    std::string stageId;
    std::vector<json> moves;
    int plays = 0;
    std::string why;
};

Solution Solve(const Arguments& args, int level) {
    Solution solution;
    Search search(args, level);
    std::optional<Outcome> start = search.Play({});
    if (!start) {
        solution.why = "the stage could not be played";
        return solution;
    }
    solution.stageId = start->stageId;
    if (start->lost) {
        solution.why = "the stage is lost before any move";
        return solution;
    }
    struct Node {
        std::vector<json> moves;
        Outcome at;
    };
    std::deque<Node> open{{{}, *start}};
    std::set<std::string> seen{start->key};
    while (!open.empty()) {
        Node node = std::move(open.front());
        open.pop_front();
        if (static_cast<int>(node.moves.size()) >= kMaxMoves) continue;
        for (const json& move : Moves(node.at, start->plugHome)) {
            if (search.Plays() >= kMaxPlays) {
                solution.why = "no solution within " + std::to_string(kMaxPlays) + " plays";
                solution.plays = search.Plays();
                return solution;
            }
            std::vector<json> moves = node.moves;
            moves.push_back(move);
            std::optional<Outcome> after = search.Play(moves);
            if (!after || after->lost) continue;
            if (after->cleared) {
                solution.solved = true;
                solution.moves = std::move(moves);
                solution.plays = search.Plays();
                return solution;
            }
            if (!seen.insert(after->key).second) continue;
            open.push_back({std::move(moves), *after});
        }
    }
    solution.why = "no sequence of up to " + std::to_string(kMaxMoves) + " moves clears it";
    solution.plays = search.Plays();
    return solution;
}

json SolutionScript(const Solution& s) {
    json steps = MoveScript(s.moves);
    steps.push_back({{"wait", "clear"}, {"timeout", kClearTimeout}});
    return steps;
}

std::string ScriptText(const json& steps) {
    std::string out = "[\n";
    for (std::size_t i = 0; i < steps.size(); ++i) out += "  " + steps[i].dump() + (i + 1 < steps.size() ? ",\n" : "\n");
    return out + "]\n";
}

// The number of stages of the game's stage pattern (the generator's first).
std::optional<int> StageCount() {
    StageLoadResult loaded = LoadStageFiles(BuildTemplateCatalog());
    if (!loaded.Ok() || loaded.content->stagePatterns.empty()) return std::nullopt;
    return loaded.content->stagePatterns.front().StageCount();
}

}  // namespace

int RunSolver(const Arguments& args) {
    engine::Log::SetEchoToStderr(false);
    std::vector<int> levels;
    if (args.level) {
        levels.push_back(*args.level);
    } else {
        const std::optional<int> count = StageCount();
        if (!count) {
            std::cerr << "wattway: the stage data cannot be read; run wattway --check-content\n";
            return kExitBadData;
        }
        for (int level = 1; level <= *count; ++level) levels.push_back(level);
    }
    bool allSolved = true;
    for (int level : levels) {
        const Solution s = Solve(args, level);
        const std::string name = "level " + std::to_string(level) + (s.stageId.empty() ? "" : " (" + s.stageId + ")");
        if (s.solved) {
            std::cout << name << ": solved in " << s.moves.size() << (s.moves.size() == 1 ? " move" : " moves") << " (" << s.plays << " plays)\n";
            if (args.level) std::cout << ScriptText(SolutionScript(s));
        } else {
            allSolved = false;
            std::cout << name << ": unsolvable: " << s.why << " (" << s.plays << " plays)\n";
        }
    }
    return allSolved ? kExitOk : kExitFailure;
}

}  // namespace app
