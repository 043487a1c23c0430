/*
 * Turns a level number into a place in the stage list, lets a comma-separated table remap that
 * place, and picks the floor's look. The functions share no state, so each result depends on the
 * arguments alone. A table entry that doesn't parse leaves the place as it was.
 */
#include "game/stage/stage_table.h"

#include <charconv>

int LevelToStageDataIndex(int level, int stageDataCount) {
    const int total = stageDataCount;
    if (level < 2 || total <= 0) return 0;
    if (level <= total) return level - 1;
    const int repeat = total - 4;
    if (repeat <= 0) return total - 1;
    // Here r runs from 1 to repeat, so places 4 to total - 1 cycle. With 10 stages, level 11 gives
    // r 1 and place 4; level 16 gives r 0, raised to 6, and place 9.
    int r = (level - total) % repeat;
    if (r == 0) r = repeat;
    return r + 3;
}

std::vector<std::string> SplitStageTable(std::string_view table) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = table.find(',', start);
        out.emplace_back(table.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::optional<int> ParseStageTableEntry(std::string_view entry) {
    while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t')) entry.remove_prefix(1);
    while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t')) entry.remove_suffix(1);
    // std::from_chars takes a minus sign but refuses a leading plus.
    if (!entry.empty() && entry.front() == '+') entry.remove_prefix(1);
    int value = 0;
    const char* end = entry.data() + entry.size();
    auto [ptr, ec] = std::from_chars(entry.data(), end, value);
    if (entry.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

int GetStageDataIndexByStageTable(int index, std::string_view table) {
    if (table.empty()) return index;
    const std::vector<std::string> entries = SplitStageTable(table);
    if (index < 0 || index >= static_cast<int>(entries.size())) return index;
    return ParseStageTableEntry(entries[static_cast<std::size_t>(index)]).value_or(index);
}

FloorChoice ChooseFloor(const FloorInputs& in) {
    FloorChoice choice{false, in.stageColor};
    if (in.useLevelSystem) {
        // Levels start at 1; anything lower takes the first colour.
        const int displayed = in.currentLevel < 1 ? 0 : (in.currentLevel - 1) / 4;
        // Four levels share a colour: 1 to 4 give 0, and level 21 gives 5, back to 0.
        choice.color = static_cast<FloorColor>(displayed % 5);
    }
    if (in.isCoinStage || (in.isBonusStage && in.isBossLevel)) choice.bonus = true;
    // Must come last: it replaces the whole choice, bonus included.
    if (in.challengeRunning) choice = {false, in.challengeColor};
    return choice;
}
