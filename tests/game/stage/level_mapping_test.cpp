// The level to list place mapping with its repeat, the stage table, and the floor colour rules.
#include <gtest/gtest.h>

#include "game/stage/stage_table.h"

namespace {

struct LevelCase {
    int stages;
    int level;
    int place;
};

TEST(LevelMapping, LevelsTakePlacesAndRepeatWithoutTheFirstFour) {
    const LevelCase cases[] = {
        {30, 1, 0},  {30, 2, 1},  {30, 30, 29}, {30, 31, 4},  {30, 56, 29}, {30, 57, 4}, {30, 0, 0}, {30, -7, 0},
        // The smallest pattern: one stage repeats for ever past the first pass.
        {5, 5, 4},   {5, 6, 4},   {5, 7, 4},    {5, 100, 4},
        // Twelve stages, three levels: the fourth level starts again at the fifth stage.
        {12, 12, 11}, {12, 13, 4}, {12, 20, 11}, {12, 21, 4}, {12, 22, 5},
    };
    for (const LevelCase& c : cases) {
        EXPECT_EQ(LevelToStageDataIndex(c.level, c.stages), c.place) << c.stages << " stages, level " << c.level;
    }
}

TEST(LevelMapping, AListTooShortToRepeatKeepsItsLastPlaceInsteadOfDividingByZero) {
    EXPECT_EQ(LevelToStageDataIndex(6, 4), 3);
    EXPECT_EQ(LevelToStageDataIndex(9, 3), 2);
    EXPECT_EQ(LevelToStageDataIndex(3, 0), 0);
}

TEST(StageTable, RemapsPlacesWithinItsEntriesOnly) {
    const char* table = "0,2,1";
    EXPECT_EQ(GetStageDataIndexByStageTable(0, table), 0);
    EXPECT_EQ(GetStageDataIndexByStageTable(1, table), 2);
    EXPECT_EQ(GetStageDataIndexByStageTable(2, table), 1);
    for (int place = 3; place < 10; ++place) EXPECT_EQ(GetStageDataIndexByStageTable(place, table), place);
    EXPECT_EQ(GetStageDataIndexByStageTable(5, ""), 5);
}

TEST(StageTable, AnEntryThatIsNoWholeNumberLeavesThePlaceAsItIs) {
    EXPECT_EQ(GetStageDataIndexByStageTable(0, "x,3"), 0);
    EXPECT_EQ(GetStageDataIndexByStageTable(1, "x,3"), 3);
    EXPECT_EQ(GetStageDataIndexByStageTable(1, "4,,6"), 1);
    EXPECT_EQ(GetStageDataIndexByStageTable(0, "2.5"), 0);
    EXPECT_EQ(GetStageDataIndexByStageTable(0, "99999999999"), 0);
    EXPECT_EQ(GetStageDataIndexByStageTable(1, "4, 7 ,6"), 7);
}

struct FloorCase {
    int level;
    FloorColor color;
};

TEST(FloorColour, WithTheLevelSystemEachDisplayedLevelTakesTheNextOfFiveColours) {
    const FloorCase cases[] = {{1, FloorColor::Blue},   {4, FloorColor::Blue},   {5, FloorColor::Pink},  {8, FloorColor::Pink},
                               {9, FloorColor::Orange}, {13, FloorColor::Purple}, {17, FloorColor::Green}, {20, FloorColor::Green},
                               {21, FloorColor::Blue},  {24, FloorColor::Blue},  {25, FloorColor::Pink}};
    for (const FloorCase& c : cases) {
        FloorInputs in;
        in.stageColor = FloorColor::DarkPurple;
        in.useLevelSystem = true;
        in.currentLevel = c.level;
        const FloorChoice choice = ChooseFloor(in);
        EXPECT_FALSE(choice.bonus) << "level " << c.level;
        EXPECT_EQ(choice.color, c.color) << "level " << c.level;
    }
}

TEST(FloorColour, TheStagesOwnColourBonusMaterialAndChallengeColour) {
    FloorInputs own;
    own.stageColor = FloorColor::Purple;
    own.currentLevel = 9;
    EXPECT_EQ(ChooseFloor(own).color, FloorColor::Purple);

    // A coin stage always shines, with or without the level system.
    for (bool levels : {false, true}) {
        FloorInputs coin;
        coin.isCoinStage = true;
        coin.useLevelSystem = levels;
        EXPECT_TRUE(ChooseFloor(coin).bonus);
    }
    // A bonus stage only when it is the boss stage of its level.
    FloorInputs bonus;
    bonus.useLevelSystem = true;
    bonus.isBonusStage = true;
    EXPECT_FALSE(ChooseFloor(bonus).bonus);
    bonus.isBossLevel = true;
    EXPECT_TRUE(ChooseFloor(bonus).bonus);

    // While a challenge runs its own colour wins, even over a coin stage.
    FloorInputs challenge = bonus;
    challenge.isCoinStage = true;
    challenge.challengeRunning = true;
    challenge.challengeColor = FloorColor::Orange;
    EXPECT_FALSE(ChooseFloor(challenge).bonus);
    EXPECT_EQ(ChooseFloor(challenge).color, FloorColor::Orange);
}

}  // namespace
