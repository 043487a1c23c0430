/*
 * Builds the fuzz targets, each a closure that hands one input to a loader inside Guarded and
 * returns a failure text or an empty string. Targets that need files work in their own folder
 * under scratch and bring it back to a known state around each input, so the files of one input do
 * not reach the next. Some also check what a loader leaves behind: values that do not survive a
 * round trip, or a second start that still logs trouble. Those start checks rely on the shared log
 * capture, and one on singletons, so targets must run one at a time.
 */
#include "fuzz/targets.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "app/scene_setup.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/wall_clock.h"
#include "game/framework/remoteconfig/file_remote_config_source.h"
#include "game/framework/remoteconfig/remote_config_document.h"
#include "game/framework/remoteconfig/remote_config_service.h"
#include "game/framework/ads/encrypted_ad_data_store.h"
#include "game/framework/user/achievement_manager.h"
#include "game/framework/user/record_store.h"
#include "game/framework/user/stage_score_manager.h"
#include "game/framework/user/user_data_manager.h"
#include "game/stage/stage_file_loader.h"
#include "game/stage/stage_instance.h"
#include "game/templates/template_list.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
namespace rc = VedazEvarav::RemoteConfig;

// A file that cannot be opened reads as an empty string, with no error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the bytes are written out before a
// loader opens the file. Binary mode keeps line ends as given.
void WriteFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

// Nested(3) is [[[]]], valid JSON whose depth alone is the trouble.
std::string Nested(int levels) { return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']'); }

std::string Devices(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += std::string(i ? ", " : "") + R"({"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [1,0,0], "RopeLength": 5})";
    }
    return list;
}

// Any exception that leaves a loader is a failure.
std::string Guarded(const std::function<std::string()>& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        return std::string("an exception got out: ") + e.what();
    } catch (...) {
        return "an exception of no known type got out";
    }
}

// The stage folder: the game's own files, one of which each input replaces. A set that loads is
// built once and run a few frames, as --check-content does.
Target StageFiles(const fs::path& content, const fs::path& scratch) {
    // Held by a shared_ptr that both run and summary capture, so the scene, catalog and counts
    // outlive StageFiles and are shared by copies of the target.
    struct State {
        fs::path folder;
        std::vector<std::string> files;  // relative to the folder, in the seeds' order
        std::vector<std::string> originals;
        std::unique_ptr<engine::Scene> scene;
        std::shared_ptr<const StageTemplateCatalog> catalog;
        int loaded = 0, built = 0;
    };
    auto state = std::make_shared<State>();
    state->folder = scratch / "stages";
    // Files left by an earlier run would make the copy fail or be taken for originals. The copy
    // creates just the last folder of the path, so scratch must already exist.
    fs::remove_all(state->folder);
    fs::copy(content / "stages", state->folder, fs::copy_options::recursive);
    state->scene = std::make_unique<engine::Scene>(1);
    state->catalog = RegisterAllTemplates(*state->scene);

    Target target;
    target.name = "stage files";
    // files and originals grow together, so one index names a path and its original bytes. Files
    // other than .json are copied too, but no input replaces them.
    for (const auto& item : fs::recursive_directory_iterator(state->folder)) {
        if (item.path().extension() != ".json") continue;
        state->files.push_back(fs::relative(item.path(), state->folder).string());
        state->originals.push_back(ReadFile(item.path()));
        target.seeds.push_back(state->originals.back());
    }
    // The inputs that once stopped the game.
    const std::string stage = R"({"objectData": [{"NoBatteryObject": "Phone", "ObjectPos": [0,0,0], "Plug": "Plug", "PlugPos": [1,0,0], "RopeLength": )";
    for (const std::string& bad : std::vector<std::string>{stage + "1e400}]}", stage + "3.4e38}]}", "{\"memo\": " + Nested(100000) + "}",
                                   R"({"socketData": [{"Socket": "ExtensionSocket", "Pos": [0,0,0], "params": {"ropeLength": 0}}]})",
                                   R"({"objectData": [)" + Devices(400) + "]}", std::string("{\"memo\": \"\xff\"}")}) {
        target.seeds.push_back(bad);
    }
    target.run = [state](const std::string& input) {
        // A seed beyond the files' own stands in for a stage file.
        const std::size_t which = std::hash<std::string>{}(input.substr(0, 64)) % state->files.size();
        // The hash covers the first 64 bytes, so within a run the same input replaces the same
        // file, and a change past byte 64 does not move it. A stage's own text may therefore land
        // on another stage's file. The folder must hold at least one .json file, as their count is
        // the divisor.
        const fs::path file = state->folder / state->files[which];
        WriteFile(file, input);
        const std::string failure = Guarded([&] {
            const StageLoadResult loaded = LoadStageContent(state->folder, *state->catalog);
            // Catches both mismatches: a good load that lists errors, and a refused one that lists
            // none.
            if (loaded.Ok() == !loaded.errors.empty()) return std::string("a load is sound exactly when it has no errors");
            if (!loaded.Ok()) return std::string();
            ++state->loaded;
            // Only the stage that changed is built; the others are the game's own.
            const auto data = file.parent_path().filename() == "stages" ? loaded.content->FindStage(file.stem().string()) : nullptr;
            // data is null for a file in a subfolder, which is loaded but not built, and when no
            // stage is found under the name. A file directly in stages is looked up by its stem:
            // stages/12.json as 12.
            if (!data) return std::string();
            engine::GameObject& root = state->scene->CreateObject("Fuzz " + data->id);
            StageBuildHooks hooks;
            hooks.catalog = state->catalog.get();
            StageInstance::Init(data, root, hooks);
            ++state->built;
            for (int i = 0; i < 2; ++i) state->scene->RunFrame();
            // The root goes before the next input because all inputs share the scene; the frame
            // after it runs that scene with the stage gone.
            state->scene->DestroyImmediate(root);
            state->scene->RunFrame();
            return std::string();
        });
        // Guarded has already turned an exception into text, so this line is reached on failure
        // too, and the next input again finds the other files as the game has them.
        WriteFile(file, state->originals[which]);
        return failure;
    };
    target.summary = [state] { return std::to_string(state->loaded) + " loaded, " + std::to_string(state->built) + " of them built"; };
    return target;
}

// A remote document as a file or an answer delivers it; every value read every way, and the
// values written back as the cache does.
Target RemoteDocument(const fs::path& content) {
    Target target;
    target.name = "remote configuration";
    target.seeds = {ReadFile(content / "settings" / "remote_config.json"), R"({"ad_interval": 1e400})", "{\"reengagement\": " + Nested(100000) + "}",
                    "{\"stage_pattern_id\": \"\xff\"}", R"({"a": 1, "a": {"b": [1, 2, {"c": null}]}, "t": "true", "n": "12.5"})"};
    target.run = [](const std::string& input) {
        return Guarded([&] {
            auto parsed = rc::ParseRemoteConfigDocument(input, "fuzz");
            if (auto* error = std::get_if<rc::DocumentError>(&parsed)) {
                // The message may quote the input, so this compares it with its ValidUtf8 form: a
                // difference means bad bytes got through.
                if (engine::ValidUtf8(error->message) != error->message) return std::string("the error is not valid UTF-8");
                return std::string();
            }
            const rc::RemoteValues& values = std::get<rc::RemoteValues>(parsed);
            for (const auto& [key, value] : values) {
                (void)value.AsBool();
                (void)value.AsLong();
                (void)value.AsDouble();
                (void)value.AsString();
                (void)engine::JsonExcerpt(value.Json());
            }
            // Invalid UTF-8 is replaced rather than thrown on, so a value holding such bytes shows
            // up below as a difference.
            const std::string cache = rc::ToJson(values).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
            if (rc::FromJson(*engine::ParseJson(cache).value) != values) return std::string("the values do not survive the cache");
            return std::string();
        });
    };
    return target;
}

// The cache of remote values, read at the start of a run; one that cannot be used is moved aside.
Target RemoteCache(const fs::path& content, const fs::path& scratch) {
    struct State {
        fs::path file;
        fs::path source;
        engine::Scene scene{1};
        engine::VirtualClock clock;
    };
    auto state = std::make_shared<State>();
    fs::create_directories(scratch / "cache");
    state->file = scratch / "cache" / "remote_config_cache.json";
    state->source = content / "settings" / "remote_config.json";
    // dump() turns the path into a quoted JSON string, so backslashes or quotes in it cannot break
    // the seeds below.
    const std::string source = nlohmann::json(state->source.string()).dump();
    Target target;
    target.name = "remote configuration cache";
    target.seeds = {"{\"source\": " + source + ", \"fetchedAt\": 1767225600, \"fetched\": {\"ad_interval\": 2}, \"active\": {\"ad_interval\": 3}}",
                    "{\"source\": " + source + ", \"active\": {\"ad_interval\": 1e400}}", "{\"source\": " + source + ", \"active\": " + Nested(100000) + "}",
                    "{\"source\": \"\xff\", \"active\": {}}"};
    target.run = [state](const std::string& input) {
        // Clears the whole folder, not just the cache file, so files moved aside for earlier
        // inputs do not pile up.
        fs::remove_all(state->file.parent_path());
        fs::create_directories(state->file.parent_path());
        WriteFile(state->file, input);
        return Guarded([&] {
            rc::RemoteConfigService service;
            service.Connect(state->scene, state->clock, std::make_unique<rc::FileRemoteConfigSource>(state->scene, state->source), state->file);
            for (const std::string& key : service.Keys()) {
                if (auto value = service.Value(key)) (void)value->AsString();
            }
            // The scene and clock outlive the service, so it is disconnected before it is
            // destroyed.
            service.Disconnect();
            return std::string();
        });
    };
    return target;
}

// The stored values: whatever the file held, a store that loaded it and saved starts clean.
Target StoredValues(const fs::path& scratch) {
    const fs::path folder = scratch / "prefs";
    Target target;
    target.name = "stored values";
    target.seeds = {R"({"CoinNum": {"int": 5}, "CurrentLevel": {"int": 2147483647}, "Speed": {"float": 1.5}, "Name": {"string": "x"}})",
                    R"({"CoinNum": {"int": 1e400}})", "{\"CoinNum\": " + Nested(100000) + "}", "{\"Name\": {\"string\": \"\xff\xfe\"}}",
                    R"({"CurrentLevel": {"float": 3.5}, "CurrentLevel": {"string": "7"}, "F": {"float": "NaN"}})"};
    target.run = [folder](const std::string& input) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteFile(folder / engine::PreferenceStore::kFileName, input);
        return Guarded([&] {
            {
                // The inner block closes this store before a second one opens the same folder.
                engine::PreferenceStore store(folder);
                const nlohmann::json entries = store.ToJson();
                for (const auto& [key, entry] : entries.items()) {
                    (void)store.GetInt(key);
                    (void)store.GetFloat(key);
                    (void)store.GetString(key);
                }
                // A change, so the save is written whatever the file held.
                store.SetInt("FuzzMark", store.GetInt("FuzzMark") == 1 ? 2 : 1);
                // FuzzMark has just changed, from 1 to 2 or from another value to 1, so there is
                // something to save and a false result is a failure.
                if (!store.Flush()) return std::string("the store could not be saved");
            }
            // Complaints about the raw input are expected from the first load; from here on the
            // capture holds just what the second one logs.
            engine::Log::ClearCapture();
            engine::PreferenceStore again(folder);
            // The check goes by the words of the log messages, so rewording them in the store
            // would blind it. The failure quotes the newest captured line, which need not be the
            // one that matched.
            if (engine::Log::Contains("cannot be used") || engine::Log::Contains("dropped entry")) {
                return "the second start was not clean: " + engine::Log::Captured().back().text;
            }
            return std::string();
        });
    };
    return target;
}

// The framework's records as an earlier build left them, in the clear: whatever they held, the
// first start takes them over or moves them aside, and the second start is clean.
Target FrameworkRecords(const fs::path& scratch) {
    namespace user = VedazEvarav::User;
    const fs::path folder = scratch / "records";
    Target target;
    target.name = "framework records";
    // Each input is several synced writes: a share of the pass's inputs keeps it short.
    target.inputDivisor = 50;
    target.seeds = {R"({"TotalGames":12,"TotalClearedGames":3,"firstLongDateString":"20260101100000","TotalInterstitials":2})",
                    R"({"UnlockedAchievementKeys":["play_10_stages", 7]})", R"({"TotalImpressionsOfInterstitials":4,"TotalImpressionsOfRewardedVideos":-1})",
                    R"({"keys":["3","7"],"values":["{\"playCount\":2,\"bestScore\":9}","x"]})", R"({"TotalGames":1e400})", "[" + Nested(100000) + "]"};
    target.run = [folder](const std::string& input) {
        fs::remove_all(folder);
        {
            engine::PreferenceStore old(folder);
            // The same bytes go in as three records at once, so one input tries the user,
            // achievement and advert loaders.
            for (const char* key : {user::UserDataManager::UserDataKey, user::AchievementManager::AchievementDataKey, "AdData"}) old.SetString(key, input);
            old.Flush();
        }
        fs::create_directories(folder / "ObjectStorage");
        WriteFile(folder / "ObjectStorage" / "Normal.Normal.Til0", input);
        // One start as the game makes it; a record that was moved aside leaves a clean save.
        const auto start = [&folder] {
            // Each start opens the folder again, as a new process would. `installed` is declared
            // after the store and so is destroyed before it.
            engine::PreferenceStore store(folder);
            engine::PreferenceStore::Installation installed(store);
            // The managers are singletons: without a reset, state from an earlier start or input
            // could hide what the records hold now.
            user::UserDataManager::ResetForTests();
            user::AchievementManager::ResetForTests();
            user::UserDataManager::Instance().SetRecordStore(user::EncryptedRecordStore());
            user::UserDataManager::Instance().Init();
            user::AchievementManager::Instance().SetRecordStore(user::EncryptedRecordStore());
            user::AchievementManager::Instance().Init();
            (void)VedazEvarav::Ads::EncryptedAdDataStore().Load("AdData");
            // A higher score counts as better. Stages 3 and 7 are read below because the fourth
            // seed holds those keys.
            user::StageScoreManager scores("Normal", std::make_shared<user::KeyValueScoreStoreRepository>(folder),
                                           [](std::int64_t best, std::int64_t score) { return best < score; });
            scores.CoorperateWithUserDataManager = scores.CoorperateWithAnalyticsManager = false;
            for (int stage : {3, 7}) (void)scores.GetScoreSet(stage);
            // Reset again while the store is still alive, so neither manager keeps its state past
            // it.
            user::UserDataManager::ResetForTests();
            user::AchievementManager::ResetForTests();
        };
        return Guarded([&] {
            start();
            // The first start may complain while it takes the records over or moves them aside;
            // just what the second start logs is judged.
            engine::Log::ClearCapture();
            start();
            for (const char* unclean : {"moved aside", "cannot be", "not a record", "Fail to parse"}) {
                if (engine::Log::Contains(unclean)) return "the second start was not clean: " + engine::Log::Captured().back().text;
            }
            return std::string();
        });
    };
    return target;
}

// Parses scripts without running a step. A refused script is a fine result as long as its error
// text is valid UTF-8.
Target Scripts() {
    Target target;
    target.name = "scripts";
    target.seeds = {R"([{"frame": 60, "tap": [540, 960]}, {"drag": "plug:0", "to": "socket:0", "frames": 40}, {"wait": "clear", "timeout": 600}])",
                    R"([{"touch": "down", "x": 1, "y": 2}, {"touch": "move", "x": 3, "y": 4}, {"touch": "up"}, {"wait": "frames:30"}])",
                    R"([{"frame": 1000000000000, "tap": [1, 1]}])", "[" + Nested(100000) + "]", R"([{"press": "Canvas/Title", "frames": 2}])"};
    auto registry = std::make_shared<engine::ScriptStepRegistry>(app::ScriptSteps());
    target.run = [registry](const std::string& input) {
        return Guarded([&] {
            auto parsed = engine::ParseInputScript(std::string_view(input), *registry);
            if (auto* error = std::get_if<engine::ScriptError>(&parsed)) {
                if (engine::ValidUtf8(error->Text()) != error->Text()) return std::string("the error is not valid UTF-8");
            }
            return std::string();
        });
    };
    return target;
}

}  // namespace

// Does real work before the first run: the stage folder is copied, the templates are registered
// and the content's settings are read. The folders stages, cache, prefs and records under scratch
// get wiped, here or by the runs, so nothing worth keeping may lie there.
std::vector<Target> MakeTargets(const fs::path& content, const fs::path& scratch) {
    std::vector<Target> targets;
    targets.push_back(StageFiles(content, scratch));
    targets.push_back(RemoteDocument(content));
    targets.push_back(RemoteCache(content, scratch));
    targets.push_back(StoredValues(scratch));
    targets.push_back(FrameworkRecords(scratch));
    targets.push_back(Scripts());
    return targets;
}

}  // namespace fuzz
