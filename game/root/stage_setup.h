#pragma once
// Puts the stages into a run of the game: the stage files are loaded and checked against the
// templates once, before the game boots, and the game's main scene then gets the stage generator
// on its stage object.
//
//   auto catalog = RegisterAllTemplates(scene);              // game/templates
//   StageLoadResult loaded = LoadStageFiles(*catalog);       // content/stages
//   if (!loaded.Ok()) { print loaded.ErrorText(); exit 3; }
//   UseStageGenerator(*services, {shared content, catalog});  // before BootGame
//   AddStageStateSection(report);
#include <filesystem>
#include <memory>

#include "game/stage/stage_file_loader.h"
#include "game/stage/stage_generator.h"

struct FlowServices;

namespace engine {
class StateReport;
}

// The stage folder of the content root: content/stages.
std::filesystem::path StageFolder();
StageLoadResult LoadStageFiles(const StageTemplateCatalog& catalog, const std::filesystem::path& folder = StageFolder());

// Has the main scene add a StageGenerator built from `setup` (plus the room's light) to its stage
// object.
void UseStageGenerator(FlowServices& services, StageGeneratorSetup setup);

// The state section "stage": the stage being played (its id and list place, clear and loss), its
// devices (kind, powered, plug), plugs (socket, visibility, and the device or the extension socket
// they belong to) and sockets (kind, occupant as a plug index, an extension's charge), in the
// stage's own list order (plugs: StageInstance::AllPlugs). Null while there is no stage.
void AddStageStateSection(engine::StateReport& report);

// Whether the game has built its first stage, so that a frame shows it (the window waits for it).
bool StageIsBuilt();
