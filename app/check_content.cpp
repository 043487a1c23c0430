#include "app/check_content.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/exit_status.h"
#include "app/view_fit.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/platform/resources.h"
#include "game/screens/language_translater.h"
#include "game/stage/stage_instance.h"
#include "game/root/stage_setup.h"
#include "game/framework/crosspromotion/crosspromotion_setup.h"
#include "game/templates/skin_looks.h"
#include "game/templates/template_list.h"

namespace app {
namespace {

// Frames each built stage runs before it is looked at, so that every part has started and the
// physics has brought it to rest (the cables are laid at rest when it is built).
constexpr int kFramesPerStage = 30;

int ExpectedSockets(const StageData& stage, const StageTemplateCatalog& catalog) {
    int n = 0;
    for (const SocketData& s : stage.socketData) {
        if (const StageTemplate* t = catalog.Find(s.Socket)) n += t->socketCount;
    }
    return n;
}

template <class T>
int Alive(const std::vector<engine::Handle<T>>& list) {
    int n = 0;
    for (const auto& h : list) n += h ? 1 : 0;
    return n;
}

// The problems of one built stage; none when it is sound.
std::vector<std::string> CheckBuilt(engine::Scene& scene, const std::shared_ptr<const StageData>& data, const StageTemplateCatalog& catalog) {
    std::vector<std::string> problems;
    const std::size_t logBefore = engine::Log::Captured().size();
    engine::GameObject& root = scene.CreateObject("Check " + data->id);
    StageBuildHooks hooks;
    hooks.catalog = &catalog;
    StageInstance& stage = StageInstance::Init(data, root, hooks);
    engine::Handle<StageInstance> built(stage);
    for (int i = 0; i < kFramesPerStage; ++i) scene.RunFrame();

    if (!built) {
        problems.push_back("the stage went away while it ran");
    } else {
        const int devices = static_cast<int>(data->objectData.size() + data->hookUpObjectData.size());
        if (Alive(built->objects()) != devices) problems.push_back("made " + std::to_string(Alive(built->objects())) + " of its " + std::to_string(devices) + " devices");
        if (Alive(built->PlugList()) != static_cast<int>(data->objectData.size())) {
            problems.push_back("made " + std::to_string(Alive(built->PlugList())) + " of its " + std::to_string(data->objectData.size()) + " plugs");
        }
        const int sockets = ExpectedSockets(*data, catalog);
        if (Alive(built->sockets()) != sockets) {
            problems.push_back("has " + std::to_string(Alive(built->sockets())) + " sockets where its templates declare " + std::to_string(sockets));
        }
        if (Alive(built->OtherObjects()) != static_cast<int>(data->otherObjectData.size())) {
            problems.push_back("made " + std::to_string(Alive(built->OtherObjects())) + " of its " + std::to_string(data->otherObjectData.size()) + " other objects");
        }
        // At rest, the whole stage is on the screen.
        engine::Camera& camera = AddStageCamera(root, data->CameraDistanceZ);
        for (std::string& p : ObjectsOutsideView(*built, camera)) problems.push_back(std::move(p));
        scene.DestroyImmediate(*camera.GetGameObject().Parent());
    }
    const std::vector<engine::LogLine> lines = engine::Log::Captured();
    for (std::size_t i = logBefore; i < lines.size(); ++i) {
        if (lines[i].level == engine::LogLevel::Error) problems.push_back("logged: " + lines[i].text);
    }
    scene.DestroyImmediate(root);
    scene.RunFrame();
    return problems;
}

}  // namespace

int RunCheckContent(const Arguments& args) {
    if (args.contentDir) {
        if (std::error_code ec; !std::filesystem::is_directory(*args.contentDir, ec)) {
            std::cerr << "wattway: argument --content names no folder: " << *args.contentDir << "\n";
            return kExitBadArgument;
        }
        engine::Resources::SetContentRoot(*args.contentDir);
    }
    // The tool reports what matters itself; the devices' notes about missing sound and the like
    // would only bury it.
    engine::Log::SetEchoToStderr(false);
    engine::Scene scene(args.seed);
    const auto catalog = RegisterAllTemplates(scene);
    const std::filesystem::path folder = StageFolder();
    StageLoadResult loaded = LoadStageFiles(*catalog, folder);
    if (!loaded.Ok()) {
        std::cerr << "wattway: invalid stage data in " << folder.string() << ":\n" << loaded.ErrorText();
        return kExitBadData;
    }
    const StageContent& content = *loaded.content;

    int failed = 0;
    for (const auto& stage : content.stages) {
        const std::vector<std::string> problems = CheckBuilt(scene, stage, *catalog);
        for (const std::string& p : problems) std::cerr << "wattway: stages/" << stage->id << ".json: built, it " << p << "\n";
        failed += problems.empty() ? 0 : 1;
    }
    // The word table: a broken entry would only blank its word at run time.
    const std::size_t logBefore = engine::Log::Captured().size();
    LanguageTranslater::ReadTable(engine::Resources::ContentPath(LanguageTranslater::kTableFile).string());
    const std::vector<engine::LogLine> lines = engine::Log::Captured();
    for (std::size_t i = logBefore; i < lines.size(); ++i) {
        if (lines[i].level != engine::LogLevel::Error) continue;
        std::cerr << "wattway: " << lines[i].text << "\n";
        ++failed;
    }

    // The skins: the tables against the templates, the looks, the thumbnails.
    for (const std::string& problem : CheckSkinContent(*catalog)) {
        std::cerr << "wattway: " << problem << "\n";
        ++failed;
    }

    // A challenge's thumbnail is shown in its menu; one that is not there leaves a blank card.
    for (const auto& challenge : content.challenges) {
        if (challenge->Thumbnail.empty()) continue;
        if (std::error_code ec; !std::filesystem::is_regular_file(engine::Resources::ContentPath(challenge->Thumbnail), ec)) {
            std::cerr << "wattway: challenges/" << challenge->name << ".json: Thumbnail: no picture at " << challenge->Thumbnail << "\n";
            ++failed;
        }
    }

    // The promoted apps' list and their clips: a broken clip would only hide the promotion card.
    for (const std::string& problem : VedazEvarav::CrossPromotion::CheckCrossPromotionContent()) {
        std::cerr << "wattway: " << problem << "\n";
        ++failed;
    }

    std::cout << "checked " << content.stages.size() << " stages, " << content.packs.size() << " packs, " << content.stagePatterns.size()
              << " patterns and " << content.challenges.size() << " challenges in " << folder.string() << ", the word table, the skins and the promoted apps";
    if (failed > 0) {
        std::cout << ": " << failed << " problems (stages that did not build as their data says, broken words or skins)\n";
        return kExitBadData;
    }
    std::cout << ": all sound\n";
    return kExitOk;
}

}  // namespace app
