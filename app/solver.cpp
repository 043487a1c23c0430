#include "app/solver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <queue>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "app/child_runs.h"
#include "app/exit_status.h"
#include "app/run_session.h"
#include "app/scene_setup.h"
#include "engine/core/euler.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/folders.h"
#include "engine/platform/resources.h"
#include "engine/platform/wall_clock.h"
#include "game/devices/air_device.h"
#include "game/devices/no_battery_object.h"
#include "game/flow/my_game_manager.h"
#include "game/modes/challenge_manager.h"
#include "game/modes/challenge_panels.h"
#include "game/modes/challenge_timer.h"
#include "game/persistence/invariant_text.h"
#include "game/root/game_script_steps.h"
#include "game/screens/panels/stage_clear_panel.h"
#include "game/hazards/cannon.h"
#include "game/hazards/mouse.h"
#include "game/mechanisms/rotate_wall.h"
#include "game/pickups/treasure_box.h"
#include "game/power/extension_plug_socket.h"
#include "game/power/hand_generator.h"
#include "game/power/player_controller.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"
#include "game/power/socket_by_mouse.h"
#include "game/stage_model/stage_coin.h"
#include "game/stage/stage_instance.h"
#include "game/root/stage_setup.h"
#include "game/templates/template_list.h"

namespace app {
namespace {

using nlohmann::json;

// How a move is played, and how long the search looks.
// The title is tapped once the stage has stood this long (past the camera's pan from the stage
// before, or the rating dialog answered), and the first move follows the tap after
// kFirstMoveFrames: machines that run from the build are at the same point in every run, fresh or
// after other stages.
constexpr int kStartTapStageAge = 90;
constexpr int kFirstMoveFrames = 5;
constexpr int kDragFrames = 12;
constexpr int kDragRest = 12;
constexpr int kSettleFrames = 8;
constexpr int kCrankFrames = 30;
constexpr int kAfterMovesFrames = 75;   // long enough for the slowest device and the dryer's spark
constexpr int kClearTimeout = 120;
constexpr int kNextStageTimeout = 900;
constexpr int kStageClearFrames = 180;  // the press then waits up to 300 more for the buttons
constexpr const char* kNextButtonPath = "UI/StageClearPanel/Content/NextButton";
constexpr const char* kSpinButtonPath = "UI/RuletPanel/Content/NormalContainer/SpinButton";
constexpr const char* kPrizeCloseButtonPath = "UI/RuletPanel/Content/RewardWindow/CloseButton";
constexpr const char* kBonusCloseButtonPath = "UI/RuletPanel/Content/BonusContainer/CloseButton";  // no second spin for a video
// The phone skin a skin treasure box revealed is offered first, for a video: no thanks.
constexpr const char* kPhoneSkinNoThanksPath = "UI/StageClearPanel/PhoneSkinGetWindow/NoThanksButton";
constexpr int kNextButtonWait = 600;  // frames with no button up (the roulette's spin is 5 s)
// A challenge unlocked by the level just cleared is offered over the next title: not now.
constexpr const char* kChallengeOfferNoPath = "UI/SuggestStartChallengePanel/Content/Card/NoButton";
constexpr int kChallengeOfferWait = 30;  // it is up as the title comes; well inside kStartTapStageAge
constexpr const char* kChallengeButtonPath = "UI/TitlePanel/Content/ChallengeButton";
constexpr const char* kChallengeCardPath = "UI/ChallengeMenu/Content/Card/Scroll/Items/Challenge";
constexpr const char* kRateLaterPath = "RateDialog/Background/Dialog/Later Button";
constexpr int kRateDialogWait = 60;   // its buttons take presses half a second after it opens
constexpr int kVideoLoadFrames = 480;  // the simulated network's first rewarded fill, and a little
constexpr int kVideoFrames = 420;      // a rewarded video watched to its end, and the loop's restart
constexpr int kMaxMoves = 10;
constexpr int kWaitFrames = 60;         // a wait move: for a patrol to pass, a door to open, a ball to fly
constexpr int kPlainPlays = 300;
constexpr int kMaxPlays = 4000;
constexpr int kMaxSideBySide = 8;  // plays at once, at most (the machine may be shared)
constexpr float kOuterWallLength = 14.0f;
constexpr float kDetourClearance = 1.8f;
constexpr float kPlugClearance = 0.6f;  // half a plug's body, and a little
constexpr float kSocketCatch = 1.7f;    // a plug that far short of a seat is still caught by its trigger

// A point of the stage's floor (x, z, in the stage root's frame).
using Floor = glm::vec2;

// An inner wall seen from above: its centre, half its length and thickness, and its axis.
struct WallRect {
    Floor centre;
    Floor half;
    Floor axis;  // unit, along its length
};

// What a play of some moves left: cleared, lost, or a position to go on from.
struct Outcome {
    bool cleared = false;
    bool lost = false;
    std::string stageId;
    std::string key;  // the position: where each plug is and what each device has done
    int unpowered = 0;  // devices not done yet: roughly the moves still to come
    // Per plug (the script's order): the socket it is in (-1 free), where it is, where it may go.
    std::vector<int> plugSocket;
    std::vector<Floor> plugAt;
    std::vector<Floor> reachCentre;
    std::vector<float> reachRadius;
    std::vector<bool> plugPowered;  // its device (or, for an extension's plug, its extension) has power
    // Per socket.
    std::vector<std::string> socketKinds;
    std::vector<Floor> seatAt;
    std::vector<bool> generatorCharged;
    std::vector<WallRect> walls;
    bool hasMovers = false;  // something moves or acts by itself: waiting may change the position
};

// Whether the stage holds a hazard or mechanism that acts over time.
bool HasMovers(StageInstance& stage) {
    for (const auto& o : stage.OtherObjects()) {
        if (o && (o->GetGameObject().GetComponent<Mouse>() || dynamic_cast<const RotateWall*>(o.Get()))) return true;
    }
    for (const auto& d : stage.objects()) {
        if (dynamic_cast<const Cannon*>(d.Get())) return true;
    }
    // Coins pulled in by a magnet or pushed along may take a while to arrive.
    return stage.IsCoinStage();
}

// Whether something the last moves started is still on its way to powering a device: a treasure
// box whose prize is still being shown.
bool Pending(StageInstance& stage) {
    for (const auto& d : stage.objects()) {
        const auto* box = dynamic_cast<const TreasureBox*>(d.Get());
        if (box && box->IsOpen() && !box->IsConnecting()) return true;
    }
    return false;
}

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
    const engine::Transform* root = stage.GetGameObject().Parent() ? &stage.GetGameObject().Parent()->GetTransform() : nullptr;
    const auto local = [root](glm::vec3 world) {
        const glm::vec3 p = root ? root->InverseTransformPoint(world) : world;
        return Floor(p.x, p.z);
    };
    for (const Plug* plug : ScriptPlugs(stage)) {
        const int socket = plug ? IndexOf(sockets, plug->ConnectingSocket()) : -1;
        out.plugSocket.push_back(socket);
        key << socket << ',';
        out.plugAt.push_back(plug ? local(plug->GetTransform().Position()) : Floor(0.0f));
        out.reachCentre.push_back(plug ? local(PlayerController::ReachCentre(*plug)) : Floor(0.0f));
        out.reachRadius.push_back(plug ? PlayerController::ReachRadius(*plug) : 0.0f);
        bool powered = false;
        if (plug && plug->GetNoBatteryObject()) {
            powered = plug->GetNoBatteryObject()->IsConnecting();
        } else if (plug) {
            for (const auto& s : sockets) {
                if (const auto* extension = dynamic_cast<const ExtensionPlugSocket*>(s.Get()); extension && extension->plug == plug) powered = extension->IsCharged();
            }
        }
        out.plugPowered.push_back(powered);
    }
    key << '|';
    for (const auto& s : sockets) {
        const PlugSocket* socket = s.Get();
        out.socketKinds.emplace_back(socket ? socket->Kind() : "");
        out.seatAt.push_back(socket ? local(socket->GetTransform().Position()) : Floor(0.0f));
        const auto* generator = dynamic_cast<const HandGenerator*>(socket);
        out.generatorCharged.push_back(generator && generator->IsCharged());
        key << (generator && generator->IsCharged() ? 'C' : '-');
        if (const auto* trap = dynamic_cast<const SocketByMouse*>(socket)) {
            if (trap->IsTrapped()) out.lost = true;
            key << (trap->GuardCanBite() ? 'g' : '-');
        }
    }
    key << '|';
    for (const auto& d : stage.objects()) {
        const NoBatteryObject* device = d.Get();
        key << (device && device->IsConnecting() ? '1' : '0');
        if (!stage.IsCoinStage() && (!device || !device->IsConnecting())) ++out.unpowered;
        if (const auto* air = dynamic_cast<const AirDevice*>(device)) key << (air->IsEnd() ? 'e' : 'w');
    }
    // On a coin stage the coins still lying about are what is left to do.
    key << '|';
    for (const auto& c : stage.coins()) {
        const auto* coin = dynamic_cast<const IStageCoin*>(c.Get());
        const bool taken = !coin || coin->IsGet();
        key << (taken ? 't' : 'c');
        if (!taken) ++out.unpowered;
    }
    // What the moving things have done that a wait can change.
    key << '|';
    for (const auto& o : stage.OtherObjects()) {
        const StageObject* object = o.Get();
        if (const auto* mouse = object ? object->GetGameObject().GetComponent<Mouse>() : nullptr) key << (mouse->IsDead() ? 'd' : mouse->IsHeld() ? 'h' : 'm');
        if (const auto* wall = dynamic_cast<const RotateWall*>(object)) key << (wall->HasSwung() ? 's' : wall->IsAnimated() ? 'w' : 'u');
    }
    out.hasMovers = HasMovers(stage);
    out.key = key.str();
    // A wall in the room (not one of its long outer walls) may stand between a plug and a socket:
    // a drag can go round either end of it.
    for (const OtherObjectData& o : stage.Data().otherObjectData) {
        if (o.Obj != "Wall") continue;
        const glm::vec3 size = o.params.Vector("size", {12.0f, 1.6f, 0.7f});
        if (size.x >= kOuterWallLength) continue;
        const glm::vec3 axis = engine::QuatFromEuler(o.Rot) * glm::vec3(1, 0, 0);
        WallRect wall{{o.Pos.x, o.Pos.z}, {size.x * 0.5f, size.z * 0.5f}, glm::normalize(Floor(axis.x, axis.z))};
        out.walls.push_back(wall);
    }
    return out;
}

// Whether the straight drag from `a` to `b` passes over the wall (with room for the plug's body).
bool Crosses(const WallRect& wall, Floor a, Floor b) {
    const Floor across(-wall.axis.y, wall.axis.x);
    const auto toWall = [&](Floor p) { return Floor(glm::dot(p - wall.centre, wall.axis), glm::dot(p - wall.centre, across)); };
    const Floor pa = toWall(a), pb = toWall(b);
    const Floor half = wall.half + Floor(kPlugClearance);
    // Slab test of the segment against the box.
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 2; ++i) {
        const float d = pb[i] - pa[i];
        if (std::abs(d) < 1e-6f) {
            if (std::abs(pa[i]) > half[i]) return false;
            continue;
        }
        float lo = (-half[i] - pa[i]) / d, hi = (half[i] - pa[i]) / d;
        if (lo > hi) std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
        if (t0 > t1) return false;
    }
    return true;
}

bool Blocked(const Outcome& at, Floor a, Floor b) {
    for (const WallRect& w : at.walls) {
        if (Crosses(w, a, b)) return true;
    }
    return false;
}

// At the levels that offer the rating dialog as they start, it lies over the title: "Later" puts it
// away (a press that waits a second for nothing when it was answered before, as in a run of levels);
// the dialog is gone well before the stage age at which the title is tapped.
bool OffersRating(int level, bool challenge) { return !challenge && StageClearPanel::IsRateWindowLevel(level); }

void AnswerRating(json& steps) { steps.push_back({{"pressAny", json::array({kRateLaterPath})}, {"frames", 2}, {"idle", kRateDialogWait}}); }

json MoveScript(const std::vector<json>& moves, bool answersRating) {
    // As a player: a tap on the title starts the stage, then the drags. Waits, not frame numbers,
    // so that scripts played one after another go on from wherever the last one ended.
    json steps = json::array();
    if (answersRating) AnswerRating(steps);
    for (json step : {json{{"wait", "stage:" + std::to_string(kStartTapStageAge)}}, json{{"tap", json::array({540, 150})}},
                      json{{"wait", "state:InGame"}, {"timeout", kClearTimeout}}}) {
        steps.push_back(std::move(step));
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (i == 0) steps.push_back({{"wait", "frames:" + std::to_string(kFirstMoveFrames)}});
        steps.push_back(moves[i]);
        steps.push_back({{"wait", "frames:" + std::to_string(kSettleFrames)}});
    }
    return steps;
}

class Search {
public:
    Search(const Arguments& base, int level) : base_(base), level_(level) {}

    // Plays `moves` from the start of the stage and says where it led.
    std::optional<Outcome> Play(const std::vector<json>& moves) {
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
            auto parsed = engine::ParseInputScript(MoveScript(moves, OffersRating(level_, args.challenge.has_value())), ScriptSteps());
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

    // Plays are counted as the search takes their outcome, wherever they ran.
    void CountPlay() { ++plays_; }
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
            if (f >= kAfterMovesFrames) {
                StageInstance* stage = CurrentStage();
                if (!stage || !Pending(*stage)) break;
            }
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

json Drag(std::size_t plug, json to, const std::vector<Floor>& via = {}) {
    json drag{{"drag", "plug:" + std::to_string(plug)}, {"to", std::move(to)}, {"frames", kDragFrames}, {"rest", kDragRest}};
    if (!via.empty()) {
        json points = json::array();
        // A thousandth of a unit is plenty for a finger and keeps the printed script readable.
        const auto mm = [](float c) { return std::round(static_cast<double>(c) * 1000.0) / 1000.0; };
        for (const Floor& v : via) points.push_back(json::array({mm(v.x), mm(v.y)}));
        drag["via"] = std::move(points);
        drag["frames"] = 2 * kDragFrames;
    }
    return drag;
}

// The ways round a wall from `a` to `b`: past either end, by a corner on a's side and then the
// corner on b's side.
std::vector<std::vector<Floor>> Detours(const WallRect& wall, Floor a, Floor b) {
    const Floor across(-wall.axis.y, wall.axis.x);
    const float sideA = glm::dot(a - wall.centre, across) < 0.0f ? -1.0f : 1.0f;
    const float sideB = glm::dot(b - wall.centre, across) < 0.0f ? -1.0f : 1.0f;
    std::vector<std::vector<Floor>> ways;
    for (float end : {-1.0f, 1.0f}) {
        const Floor tip = wall.centre + end * (wall.half.x + kDetourClearance) * wall.axis;
        const float out = wall.half.y + kDetourClearance;
        ways.push_back({tip + sideA * out * across, tip + sideB * out * across});
    }
    return ways;
}

// The moves worth trying from a position, the likeliest first: crank a generator that holds a
// plug, then carry each plug that has no power yet to the free sockets it can reach, nearest first
// (round a wall when one is in the way), then the plugs that have power, then pull plugs out, and
// last, when something in the stage moves or acts by itself, wait for it.
// `home`: where each plug lay when the stage began, the place a pulled plug goes back to.
std::vector<json> Moves(const Outcome& at, const std::vector<Floor>& home) {
    std::vector<json> moves;
    const std::size_t sockets = at.socketKinds.size();
    std::set<int> taken;
    for (int s : at.plugSocket) {
        if (s >= 0) taken.insert(s);
    }
    for (std::size_t s = 0; s < sockets; ++s) {
        if (at.socketKinds[s] == "HandGenerator" && !at.generatorCharged[s]) {
            json crank{{"hold", "socket:" + std::to_string(s)}, {"frames", kCrankFrames}};
            if (taken.count(static_cast<int>(s))) moves.push_back(std::move(crank));
        }
    }
    for (bool powered : {false, true}) {
        for (std::size_t p = 0; p < at.plugSocket.size(); ++p) {
            if (at.plugPowered[p] != powered) continue;
            std::vector<std::size_t> order;
            for (std::size_t s = 0; s < sockets; ++s) {
                if (taken.count(static_cast<int>(s))) continue;
                if (glm::distance(at.reachCentre[p], at.seatAt[s]) > at.reachRadius[p] + kSocketCatch) continue;
                order.push_back(s);
            }
            std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return glm::distance(at.plugAt[p], at.seatAt[a]) < glm::distance(at.plugAt[p], at.seatAt[b]);
            });
            for (std::size_t s : order) {
                const json to = "socket:" + std::to_string(s);
                if (!Blocked(at, at.plugAt[p], at.seatAt[s])) {
                    moves.push_back(Drag(p, to));
                    continue;
                }
                for (const WallRect& wall : at.walls) {
                    if (!Crosses(wall, at.plugAt[p], at.seatAt[s])) continue;
                    for (const std::vector<Floor>& way : Detours(wall, at.plugAt[p], at.seatAt[s])) {
                        if (!Blocked(at, at.plugAt[p], way.front()) && !Blocked(at, way.front(), way.back()) && !Blocked(at, way.back(), at.seatAt[s])) {
                            moves.push_back(Drag(p, to, way));
                        }
                    }
                }
            }
        }
    }
    for (std::size_t p = 0; p < at.plugSocket.size(); ++p) {
        if (at.plugSocket[p] >= 0 && p < home.size()) moves.push_back(Drag(p, json::array({home[p].x, home[p].y})));
    }
    if (at.hasMovers) moves.push_back({{"wait", "frames:" + std::to_string(kWaitFrames)}});
    return moves;
}

// What the search keeps of a play: where it led, and the moves worth trying from there.
struct Reached {
    bool cleared = false;
    bool lost = false;
    std::string stageId;
    std::string key;
    int unpowered = 0;
    std::vector<Floor> plugAt;
    std::vector<json> next;
};

std::string ReachedText(const Reached& r) {
    json plugs = json::array();
    for (const Floor& f : r.plugAt) plugs.push_back({f.x, f.y});
    return json{{"cleared", r.cleared}, {"lost", r.lost}, {"stageId", r.stageId}, {"key", r.key}, {"unpowered", r.unpowered}, {"plugAt", plugs}, {"next", r.next}}.dump();
}

std::optional<Reached> ReachedFrom(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const json j = json::parse(*text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    Reached r;
    r.cleared = j.at("cleared").get<bool>();
    r.lost = j.at("lost").get<bool>();
    r.stageId = j.at("stageId").get<std::string>();
    r.key = j.at("key").get<std::string>();
    r.unpowered = j.at("unpowered").get<int>();
    for (const json& f : j.at("plugAt")) r.plugAt.emplace_back(f.at(0).get<float>(), f.at(1).get<float>());
    r.next = j.at("next").get<std::vector<json>>();
    return r;
}

// Each sequence of moves played from the start of the stage in a child process of its own, side by
// side. `home` is where pulled plugs go back to (none for the stage's first play: where its plugs
// lie).
std::vector<std::optional<Reached>> PlayAll(Search& search, const std::vector<std::vector<json>>& batch, const std::vector<Floor>* home, int slots) {
    const auto texts = RunInChildren(batch.size(), slots, [&](std::size_t i) {
        const std::optional<Outcome> out = search.Play(batch[i]);
        if (!out) return std::string("null");
        Reached r{out->cleared, out->lost, out->stageId, out->key, out->unpowered, out->plugAt, {}};
        if (!out->cleared && !out->lost) r.next = Moves(*out, home ? *home : out->plugAt);
        return ReachedText(r);
    });
    std::vector<std::optional<Reached>> reached;
    for (const auto& text : texts) reached.push_back(ReachedFrom(text));
    return reached;
}

struct Solution {
    bool solved = false;
    std::string stageId;
    std::vector<json> moves;
    int plays = 0;
    std::string why;
};

Solution Solve(const Arguments& args, int level, int weight, int maxPlays) {
    Solution solution;
    Search search(args, level);
    const int slots = ChildRunSlots(kMaxSideBySide);
    std::optional<Reached> start = PlayAll(search, {{}}, nullptr, 1).front();
    search.CountPlay();
    if (!start) {
        solution.why = "the stage could not be played";
        return solution;
    }
    solution.stageId = start->stageId;
    if (start->lost) {
        solution.why = "the stage is lost before any move";
        return solution;
    }
    // Best first over move sequences, each played only when it is taken from the queue: the cost
    // is the moves made plus `weight` times the devices still unpowered, so sequences that power
    // devices are followed first; on equal cost the longer (further along) goes first, then the
    // likelier move. With weight 1 the first solution is the shortest unless one move powers
    // several devices; a larger weight finds one sooner on big stages.
    struct Node {
        std::vector<json> moves;
        int cost;
        std::uint64_t order;
        bool operator<(const Node& other) const {
            if (cost != other.cost) return cost > other.cost;
            if (moves.size() != other.moves.size()) return moves.size() < other.moves.size();
            return order > other.order;
        }
    };
    std::uint64_t order = 0;
    std::priority_queue<Node> open;
    std::set<std::string> seen{start->key};
    std::map<std::string, std::optional<Reached>> played;  // by the moves' text
    const auto expand = [&](const std::vector<json>& moves, Reached& at) {
        if (static_cast<int>(moves.size()) >= kMaxMoves) return;
        const int cost = static_cast<int>(moves.size()) + 1 + weight * at.unpowered;
        for (json& move : at.next) {
            std::vector<json> next = moves;
            next.push_back(std::move(move));
            open.push({std::move(next), cost, order++});
        }
    };
    expand({}, *start);
    while (!open.empty()) {
        if (search.Plays() >= maxPlays) {
            solution.why = "no solution within " + std::to_string(maxPlays) + " plays";
            solution.plays = search.Plays();
            return solution;
        }
        Node node = open.top();
        open.pop();
        // A node not played yet is played side by side with those next in line, which the search
        // most likely takes next; it still takes them one by one in the same order, so the
        // solution and the count of plays do not depend on how many ran at once.
        auto found = played.find(json(node.moves).dump());
        if (found == played.end()) {
            std::vector<std::vector<json>> batch{node.moves};
            for (std::priority_queue<Node> ahead = open; static_cast<int>(batch.size()) < slots && !ahead.empty(); ahead.pop()) {
                batch.push_back(ahead.top().moves);
            }
            std::vector<std::optional<Reached>> reached = PlayAll(search, batch, &start->plugAt, slots);
            for (std::size_t i = 0; i < batch.size(); ++i) played.emplace(json(batch[i]).dump(), std::move(reached[i]));
            found = played.find(json(node.moves).dump());
        }
        std::optional<Reached> after = std::move(found->second);
        played.erase(found);
        search.CountPlay();
        if (std::getenv("WATTWAY_SOLVE_TRACE")) std::cerr << json(node.moves).dump() << " -> " << (after ? after->key : "none") << (after && after->lost ? " lost" : "") << (after && after->cleared ? " clear" : "") << "\n";
        if (!after || after->lost) continue;
        if (after->cleared) {
            solution.solved = true;
            solution.moves = std::move(node.moves);
            solution.plays = search.Plays();
            return solution;
        }
        if (!seen.insert(after->key).second) continue;
        expand(node.moves, *after);
    }
    solution.why = "no sequence of up to " + std::to_string(kMaxMoves) + " moves clears it";
    solution.plays = search.Plays();
    return solution;
}

json SolutionScript(const Solution& s, int level) {
    // The simulated viewer closes each advert on its next frame, so an interstitial between
    // stages does not take the next script's tap.
    json steps = json::array({json{{"ads", "viewer=skip"}}});
    for (json& step : MoveScript(s.moves, OffersRating(level, false))) steps.push_back(std::move(step));
    steps.push_back({{"wait", "clear"}, {"timeout", kClearTimeout}});
    // The fourth stage of a level ends on the stage-clear screen: its next button goes on. Either
    // way the script ends once the next stage waits on its title, so scripts played one after
    // another play level after level.
    if (level % MyGameManager::MaxStageIndex == 0) {
        // The buttons come a few seconds in, later when the point gauge fills first.
        steps.push_back({{"wait", "frames:" + std::to_string(kStageClearFrames)}});
        // A revealed phone skin's offer may come first, then the roulette when the point gauge fills:
        // no thanks to the skin, spin the roulette, close its prize, and say no to the second spin.
        steps.push_back({{"pressAny", json::array({kPhoneSkinNoThanksPath, kSpinButtonPath, kPrizeCloseButtonPath, kBonusCloseButtonPath, kNextButtonPath})}, {"frames", 2}, {"idle", kNextButtonWait}});
    }
    // The next stage is built as its title comes; the next script waits on its age.
    steps.push_back({{"wait", "state:Ready"}, {"timeout", kNextStageTimeout}});
    if (level % MyGameManager::MaxStageIndex == 0) steps.push_back({{"pressAny", json::array({kChallengeOfferNoPath})}, {"frames", 2}, {"idle", kChallengeOfferWait}});
    return steps;
}

// A stage of a challenge: the next one follows the clear at once, by the camera's pan; after the
// last the completed panel waits.
json ChallengeStageScript(const std::vector<json>& moves, bool last) {
    json steps = json::array();
    for (json& step : MoveScript(moves, false)) steps.push_back(std::move(step));
    steps.push_back({{"wait", "clear"}, {"timeout", kClearTimeout}});
    if (!last) steps.push_back({{"wait", "state:Ready"}, {"timeout", kNextStageTimeout}});
    return steps;
}

// A whole challenge as a player plays it, from the title of the level that opened it: the title's
// challenge button, the challenge's card in the menu (its `place`, from 0), the start video watched
// to its end, then each stage's solution against the running countdown.
json ChallengeRunScript(std::size_t place, const std::vector<std::vector<json>>& stageMoves, int level) {
    json steps = json::array({json{{"ads", "viewer=watch"}}});
    if (OffersRating(level, false)) AnswerRating(steps);
    // The rewarded video is loaded a few seconds after start-up, and lasts five.
    for (json step : {json{{"wait", "frames:" + std::to_string(kVideoLoadFrames)}}, json{{"press", kChallengeButtonPath}, {"frames", 2}},
                      json{{"wait", "frames:30"}}, json{{"press", std::string(kChallengeCardPath) + std::to_string(place + 1) + "/Button"}, {"frames", 2}},
                      json{{"wait", "frames:" + std::to_string(kVideoFrames)}}}) {
        steps.push_back(std::move(step));
    }
    for (std::size_t i = 0; i < stageMoves.size(); ++i) {
        for (json& st : ChallengeStageScript(stageMoves[i], i + 1 == stageMoves.size())) steps.push_back(std::move(st));
    }
    return steps;
}

// Plays `script` on the level that opened the challenge; what the timer said at the end.
json ReplayChallenge(const Arguments& base, const ChallengeDefinition& definition, const json& script) {
    json out{{"completed", false}, {"elapsed", 0.0}, {"why", ""}};
    auto folder = engine::MakeTemporaryFolder("wattway-solve-");
    if (!folder) return out;
    Arguments args = base;
    args.headless = true;
    args.level = definition.UnlockLevel + 1;
    args.dataDir = folder->string();
    args.challenge.reset();
    args.challengeStageForTool.reset();
    args.scriptFile.reset();
    args.stateFile.reset();
    args.screenshotFile.reset();
    {
        int status = kExitOk;
        auto run = RunSession::Open(args, RunMode::Headless, status);
        auto parsed = engine::ParseInputScript(script, ScriptSteps());
        auto* steps = std::get_if<engine::InputScript>(&parsed);
        if (!run || !steps) {
            out["why"] = "the game could not be started";
        } else {
            engine::Scene& scene = run->Scene();
            scene.GetSystem<engine::InputSystem>()->AddSource(std::make_unique<engine::ScriptPlayer>(std::move(*steps)));
            ChallengeManager* manager = ChallengeManager::HasInstance() ? ChallengeManager::Instance() : nullptr;
            const auto ended = [manager] { return !manager || manager->completedPanel->IsShown() || manager->failedPanel->IsShown(); };
            bool started = false;
            // As the headless loop: the wall clock, which the simulated adverts read, goes on too.
            for (int f = 0; f < 60 * 60 * 20 && !ended(); ++f) {
                run->Clock().Advance(engine::FrameTime::kFrameSeconds);
                scene.RunFrame(engine::FrameTime::kFrameSeconds);
                started = started || (manager && manager->IsChallengeMode);
            }
            ChallengeTimer* timer = ChallengeTimer::HasInstance() ? ChallengeTimer::Instance() : nullptr;
            const bool completed = manager && manager->completedPanel->IsShown();
            out["completed"] = completed;
            out["elapsed"] = timer ? timer->elapsedTime : 0.0f;
            if (!started) {
                out["why"] = "the menu and its start video did not start it (is \"is_available_challengemode\" on?)";
            } else if (!completed) {
                out["why"] = manager && manager->failedPanel->IsShown() ? "its time ran out" : "the run did not end";
            }
        }
    }
    std::filesystem::remove_all(*folder);
    return out;
}

std::string ScriptText(const json& steps) {
    std::string out = "[\n";
    for (std::size_t i = 0; i < steps.size(); ++i) out += "  " + steps[i].dump() + (i + 1 < steps.size() ? ",\n" : "\n");
    return out + "]\n";
}

}  // namespace

int RunSolver(const Arguments& args) {
    engine::Log::SetEchoToStderr(false);
    if (args.contentDir) {
        if (std::error_code ec; !std::filesystem::is_directory(*args.contentDir, ec)) {
            std::cerr << "wattway: argument --content names no folder: " << *args.contentDir << "\n";
            return kExitBadArgument;
        }
        engine::Resources::SetContentRoot(*args.contentDir);
    }
    {
        StageLoadResult loaded = LoadStageFiles(BuildTemplateCatalog());
        if (!loaded.Ok()) {
            std::cerr << "wattway: invalid stage data in " << StageFolder().string() << ":\n" << loaded.ErrorText();
            return kExitBadData;
        }
    }
    StageLoadResult loaded = LoadStageFiles(BuildTemplateCatalog());
    if (!loaded.Ok() || loaded.content->stagePatterns.empty()) {
        std::cerr << "wattway: the stage data cannot be read; run wattway --check-content\n";
        return kExitBadData;
    }
    // A level of the first pattern, or a stage of a challenge (played untimed inside it).
    struct Job {
        int level;
        std::shared_ptr<const ChallengeDefinition> challenge;
        int stage = -1;
    };
    std::vector<Job> jobs;
    std::vector<std::shared_ptr<const ChallengeDefinition>> challenges;
    if (args.level) {
        jobs.push_back({*args.level, nullptr});
    } else {
        for (const auto& c : loaded.content->challenges) {
            if (!args.challenge || c->name == *args.challenge) challenges.push_back(c);
        }
        if (args.challenge && challenges.empty()) {
            std::cerr << "wattway: argument --challenge names no challenge: " << *args.challenge << "\n";
            return kExitBadArgument;
        }
        if (!args.challenge) {
            for (int level = 1; level <= loaded.content->stagePatterns.front().StageCount(); ++level) jobs.push_back({level, nullptr});
        }
        for (const auto& c : challenges) {
            for (int stage = 0; stage < ChallengeDefinition::kStageCount; ++stage) jobs.push_back({c->UnlockLevel + 1, c, stage});
        }
    }
    const auto JobName = [](const Job& job) {
        return job.challenge ? job.challenge->name + " stage " + std::to_string(job.stage + 1) : "level " + std::to_string(job.level);
    };
    // The stages are solved side by side, each in a child of its own; their lines come out in order.
    const auto reports = RunInChildren(jobs.size(), ChildRunSlots(kMaxSideBySide), [&](std::size_t i) {
        const Job& job = jobs[i];
        Arguments jobArgs = args;
        if (job.challenge) {
            jobArgs.challenge = job.challenge->name;
            jobArgs.challengeStageForTool = job.stage;
        } else {
            jobArgs.challenge.reset();
        }
        // The plain search first, for the shortest script; the greedier one when it runs long.
        Solution s = Solve(jobArgs, job.level, 1, kPlainPlays);
        if (!s.solved && s.why.find("plays") != std::string::npos) {
            const int spent = s.plays;
            s = Solve(jobArgs, job.level, 3, kMaxPlays);
            s.plays += spent;
        }
        const std::string name = JobName(job) + (s.stageId.empty() ? "" : " (" + s.stageId + ")");
        json report{{"solved", s.solved}, {"script", ""}, {"moves", s.moves}};
        if (s.solved) {
            report["summary"] = name + ": solved in " + std::to_string(s.moves.size()) + (s.moves.size() == 1 ? " move" : " moves") + " (" +
                                std::to_string(s.plays) + " plays)";
            if (args.level) report["script"] = ScriptText(SolutionScript(s, job.level));
            if (!job.challenge) report["levelScript"] = SolutionScript(s, job.level);
        } else {
            report["summary"] = name + ": unsolvable: " + s.why + " (" + std::to_string(s.plays) + " plays)";
        }
        return report.dump();
    });
    bool allSolved = true;
    json pattern = json::array();  // every level's script, one after another
    std::map<std::string, std::vector<std::vector<json>>> challengeMoves;
    std::set<std::string> challengeUnsolved;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const json report = reports[i] ? json::parse(*reports[i], nullptr, false) : json();
        const std::string key = jobs[i].challenge ? jobs[i].challenge->name : std::string();
        if (!report.is_object()) {
            allSolved = false;
            if (!key.empty()) challengeUnsolved.insert(key);
            std::cerr << JobName(jobs[i]) << ": the search stopped before it was done" << std::endl;
            continue;
        }
        if (!report["solved"].get<bool>()) {
            allSolved = false;
            if (!key.empty()) challengeUnsolved.insert(key);
        } else if (!key.empty()) {
            challengeMoves[key].push_back(report["moves"].get<std::vector<json>>());
        }
        std::cerr << report["summary"].get<std::string>() << std::endl;
        std::cout << report["script"].get<std::string>();
        if (report.contains("levelScript")) {
            for (const json& step : report["levelScript"]) pattern.push_back(step);
        }
    }
    // Every level solved: the scripts one after another are one script that plays the whole pattern
    // from level 1 in one save folder.
    if (!args.level && !args.challenge && allSolved) std::cout << ScriptText(pattern);
    // Each challenge whose stages were all solved is played through against its countdown.
    std::vector<std::shared_ptr<const ChallengeDefinition>> timed;
    for (const auto& c : challenges) {
        if (!challengeUnsolved.count(c->name)) timed.push_back(c);
    }
    std::vector<json> scripts;
    for (const auto& c : timed) {
        const auto& all = loaded.content->challenges;
        const std::size_t place = static_cast<std::size_t>(std::find(all.begin(), all.end(), c) - all.begin());
        scripts.push_back(ChallengeRunScript(place, challengeMoves[c->name], c->UnlockLevel + 1));
    }
    const auto runs = RunInChildren(timed.size(), ChildRunSlots(kMaxSideBySide),
                                    [&](std::size_t i) { return ReplayChallenge(args, *timed[i], scripts[i]).dump(); });
    for (std::size_t i = 0; i < timed.size(); ++i) {
        const ChallengeDefinition& c = *timed[i];
        const json result = runs[i] ? json::parse(*runs[i], nullptr, false) : json();
        const std::string of = " of its " + invariant_text::FromFloat(c.TargetClearTime) + " s";
        if (!result.is_object()) {
            allSolved = false;
            std::cerr << "challenge " << c.name << ": the timed run stopped before it was done" << std::endl;
        } else if (!result["completed"].get<bool>()) {
            allSolved = false;
            std::cerr << "challenge " << c.name << ": not cleared in time: " << result["why"].get<std::string>() << of << std::endl;
        } else {
            char used[32];
            std::snprintf(used, sizeof used, "%.1f", result["elapsed"].get<double>());
            std::cerr << "challenge " << c.name << ": its four stages cleared in " << used << " s" << of << std::endl;
            // The whole run, for `wattway --headless --level <UnlockLevel + 1> --script`.
            if (args.challenge) std::cout << ScriptText(scripts[i]);
        }
    }
    return allSolved ? kExitOk : kExitFailure;
}

}  // namespace app
