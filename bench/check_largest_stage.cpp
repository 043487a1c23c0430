// `--check-content` on a stage at the largest size the loader allows, every list full and every
// object piled at one spot (the worst case for the physics' pairs): loading, building and the
// check's frames. Four one-device stages fill the pattern out; the figure is their run and the
// big stage's together. It must stay well under a second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/arguments.h"
#include "app/check_content.h"
#include "engine/platform/resources.h"
#include "game/stage/stage_ranges.h"

namespace {

namespace fs = std::filesystem;

std::string List(std::size_t count, const std::string& entry) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) list += (i ? ", " : "") + entry;
    return "[" + list + "]";
}

std::string LargestStage() {
    const std::size_t n = stage_ranges::kMaxListLength;
    std::string plugs;
    for (std::size_t i = 0; i < n; ++i) plugs += (i ? ", " : "") + std::string(R"({"PlugIndex": )") + std::to_string(i) + R"(, "SocketIndex": )" + std::to_string(i) + "}";
    return "{\"objectData\": " +
           List(n, R"({"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [0,0.5,0], "RopeLength": 100})") +
           ", \"hookUpObjectData\": " +
           List(n, R"({"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "HookUpObject": "SolarPanel", "PlugPos": [0,0.5,0], "RopeLength": 100})") +
           ", \"socketData\": " + List(n, R"({"Socket": "PowerStrip3", "Pos": [0,0,0]})") +
           ", \"otherObjectData\": " + List(n, R"({"Obj": "Wall", "Pos": [0,0,0], "params": {"size": [100, 100, 100]}})") + ", \"plugData\": [" + plugs + "]}";
}

// A copy of the game's content whose stages are the largest one and four small ones.
fs::path MakeContent() {
    const fs::path root = fs::temp_directory_path() / ("wattway-bench-largest-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(engine::Resources::ContentRoot(), root, fs::copy_options::recursive);
    const fs::path stages = root / "stages";
    for (const char* sub : {"stages", "packs", "patterns"}) {
        fs::remove_all(stages / sub);
        fs::create_directories(stages / sub);
    }
    std::ofstream(stages / "stages" / "largest.json") << LargestStage();
    const std::string small = R"({"objectData": [{"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [2,0.5,0], "RopeLength": 5}],
                                  "socketData": [{"Socket": "WallOutlet", "Pos": [0,0,4]}]})";
    for (int i = 1; i <= 4; ++i) std::ofstream(stages / "stages" / ("small_" + std::to_string(i) + ".json")) << small;
    std::ofstream(stages / "packs" / "all.json") << R"({"Stages": ["largest", "small_1", "small_2", "small_3", "small_4"]})";
    std::ofstream(stages / "patterns" / "all.json") << R"({"ID": "Default", "Packs": ["all"]})";
    std::ofstream(stages / "stage_generator.json") << R"({"stagePatterns": ["Default"]})";
    return root;
}

void BM_CheckContentOnTheLargestStage(benchmark::State& state) {
    const fs::path content = MakeContent();
    app::Arguments args;
    args.checkContent = true;
    args.contentDir = content.string();
    std::streambuf* out = std::cout.rdbuf(nullptr);  // the tool's own summary line, once per run
    for (auto _ : state) {
        if (app::RunCheckContent(args) != 0) {
            state.SkipWithError("the largest stage does not check clean");
            break;
        }
    }
    std::cout.rdbuf(out);
    state.SetLabel(std::to_string(stage_ranges::kMaxListLength) + " of each list at one spot");
    fs::remove_all(content);
}
BENCHMARK(BM_CheckContentOnTheLargestStage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
