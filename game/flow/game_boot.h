#pragma once
// The flow's entry point, called by the composition root (game/root): registers the game's scenes
// and builds the main one, whose game manager then runs the game frame by frame.
//
//   engine::Scene scene(seed);
//   GameBootOptions options;
//   options.services = services;     // every slot filled
//   options.level = args.level;      // --level
//   options.report = &report;        // state sections "game", "levels", "panels"
//   BootGame(scene, options);
//   ... scene.RunFrame() each frame
#include <memory>
#include <optional>

#include "game/flow/flow_services.h"

namespace engine {
class Scene;
class StateReport;
}  // namespace engine

inline constexpr const char* kMainSceneName = "Main";

struct GameBootOptions {
    // The later parts' services, every slot filled (the composition root, game/root, fills them).
    std::shared_ptr<FlowServices> services;
    // Stored as the current level (1 or more) before the game manager reads it.
    std::optional<int> level;
    // Receives the game flow's state sections.
    engine::StateReport* report = nullptr;
    // Loads the main scene additively, keeping the objects the scene already holds.
    bool keepCurrentObjects = false;
};

struct GameBoot {
    std::shared_ptr<FlowServices> services;
};

// Call once, before the first frame; the scene must be the active one (the newest scene is).
GameBoot BootGame(engine::Scene& scene, const GameBootOptions& options = {});

// The game's state for the report: "game" (state and flags), "levels" (CurrentLevel,
// CurrentStageIndex, CurrentDisplayLevel) and "panels" (the panels shown). Each reads the scene's
// game manager and UI manager when the report is built; null while there are none.
void AddFlowStateSections(engine::StateReport& report);
