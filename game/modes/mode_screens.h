#pragma once
// The challenge mode and the bonus time in the main scene: their managers, the challenge timer,
// the menu, the three challenge panels and both countdown displays, built under the UI object
// after the game's screens; the title's challenge button opens the menu.
//
//   UseGameScreens(*services);
//   UseModes(*services, content.challenges);   // after the screens, before BootGame
//   ... UseAdPolicy(*services, ads); MyAdManager::Instance().SetPauseTargets(MakeModePauseTargets(services));
//   AddModeStateSections(report);
#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_pause_targets.h"
#include "game/flow/flow_services.h"
#include "game/stage/stage_data.h"

namespace engine {
class StateReport;
}
struct StageGeneratorSetup;

// Fills the challenge and bonus-time slots and has the screens build the modes' parts.
void UseModes(FlowServices& services, std::vector<std::shared_ptr<const ChallengeDefinition>> challenges);
// The generator's hooks: the running challenge's stage and floor colour.
void UseChallengeStages(StageGeneratorSetup& setup);
// What adverts pause: the challenge timer and the bonus time; the music stops through the audio
// manager.
std::shared_ptr<AdPauseTargets> MakeModePauseTargets(const FlowServices& services);
// Tools: the game starts inside the challenge `name` at stage `index`, untimed; false (with a log
// line) when there is no such challenge.
bool StartChallengeForTool(const std::string& name, int index);
// "challenge" (the mode, its timer, its panels and every challenge's stored values) and
// "bonusTime".
void AddModeStateSections(engine::StateReport& report);
