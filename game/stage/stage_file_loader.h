#pragma once
// Reads and checks everything under a stage folder (content/stages) before any stage is built:
//
//   stage_generator.json  {"stagePatterns": ["Default", "Test"], "adStage": "", "isAd": false,
//                          "StageTable": "", "stageDistance": 50}
//   patterns/<any>.json   {"ID": "Default", "Packs": ["default_level1", ...]}
//   packs/<pack id>.json  {"Stages": ["default_01", ...]}
//   challenges/<name>.json  {"ID": 1, "StageData": ["challenge1_1", ...], "RewardCoinNum": 1000,
//                          "UnlockLevel": 20, "TargetClearTime": 90, "ExtraTime": 30,
//                          "FloorColor": "Purple", "Thumbnail": "challenges/thumbnails/x.png"}
//                          at least four stages, IDs unique; listed by ID
//   stages/<stage id>.json  one stage (the fields of StageData; enumerations by name, vectors as
//                           [x, y, z], templates by registered name, optional "params" per placement)
//
// Stage and pack ids are their file names without ".json"; a pattern's id is its "ID". Names in
// files are only ever looked up among the loaded ids, never turned into paths. A file with an
// unknown key, a wrong type, an unknown template or name, a bad vector or index, a number outside
// its range or a list longer than its bound (stage_ranges.h) is rejected with an error naming the
// file and the entry; so is one the file system cannot read (a link loop). One bad file fails the
// whole load. A key given twice keeps the last, with a warning in the log.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/stage/stage_data.h"
#include "game/stage/stage_template_catalog.h"

struct StageLoadError {
    std::string file;   // relative to the stage folder, e.g. "stages/default_03.json"
    std::string entry;  // e.g. "objectData[1].RopeLength"; empty for the file as a whole
    std::string message;
    std::string Text() const;
};

struct StageLoadResult {
    std::optional<StageContent> content;  // set only when there are no errors
    std::vector<StageLoadError> errors;
    bool Ok() const { return content.has_value(); }
    // Every error, one per line.
    std::string ErrorText() const;
};

// Fewer stages than this in a pattern would leave nothing to repeat past the first four.
inline constexpr int kMinimumPatternStages = 5;

StageLoadResult LoadStageContent(const std::filesystem::path& folder, const StageTemplateCatalog& catalog);
