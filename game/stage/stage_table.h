#pragma once
// From a level number to a place in the active pattern's stage list, and the floor colour rules.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/stage_model/stage_enums.h"

// Levels 1..T take places 0..T-1; past the end the list repeats without its first four stages
// (level T+1 takes place 4). Levels below 2 take place 0. With fewer than five stages there is
// nothing to repeat: past the end the last place is kept (patterns that short are refused at load).
int LevelToStageDataIndex(int level, int stageDataCount);

// The table's entries (split at commas, spaces around an entry ignored).
std::vector<std::string> SplitStageTable(std::string_view table);
std::optional<int> ParseStageTableEntry(std::string_view entry);
// The place remapped by the comma-separated table: unchanged when the table is empty, the place is
// beyond its entries or the entry is not a 32-bit whole number.
int GetStageDataIndexByStageTable(int index, std::string_view table);

// What colours the floor of a stage.
struct FloorChoice {
    bool bonus = false;               // the bonus stage material
    FloorColor color = FloorColor::Blue;  // otherwise, the background skin's material of this colour
};

struct FloorInputs {
    FloorColor stageColor = FloorColor::Blue;
    bool isCoinStage = false;
    bool isBonusStage = false;
    bool useLevelSystem = false;
    int currentLevel = 1;
    bool isBossLevel = false;
    bool challengeRunning = false;
    FloorColor challengeColor = FloorColor::Blue;
};

// The stage's own colour, or with the level system the colour of the displayed level, cycling
// Blue, Pink, Orange, Purple, Green; then the bonus material for a coin stage and for a bonus stage
// that is the boss stage of its level; the challenge's own colour while a challenge runs.
FloorChoice ChooseFloor(const FloorInputs& in);
