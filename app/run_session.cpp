/*
 * Builds one run of the program, windowed or headless, and takes it down again. Open creates the
 * parts in order of need: data folder, preference store, clock, feedback, URL opener, scene, input
 * script, start scene, analytics, remote configuration, then the game and the sections of the
 * state report. When a step fails it sets the exit status and returns null, and the destructor
 * cleans up what had been made by then. The destructor releases the game's side before the scene
 * and flushes the store after both.
 */
#include "app/run_session.h"

#include <iostream>

#include "app/exit_status.h"
#include "app/scene_setup.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/folders.h"
#include "engine/platform/resources.h"
#include "engine/platform/system_region.h"
#include "game/framework/analytics/analytics_services.h"
#include "game/framework/user/user_setup.h"
#include "game/modes/mode_screens.h"
#include "game/root/game_root.h"
#include "game/root/stage_setup.h"

namespace app {
namespace {

// Used as a report section, so it reads the captured lines when it is called, not when it is
// registered.
nlohmann::json LogSection() {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : engine::Log::Captured()) lines.push_back({{"level", engine::ToString(line.level)}, {"text", line.text}});
    return lines;
}

// Headless runs save to a fresh folder unless told otherwise, so they never touch a player's saves.
std::optional<std::filesystem::path> ChooseDataDir(const Arguments& args, RunMode mode, int& exitStatus) {
    // A folder named on the command line wins in both modes. Failing to make it is a bad argument
    // (2), while having no default folder is a general failure (1).
    if (args.dataDir) {
        if (!engine::EnsureFolder(*args.dataDir)) {
            std::cerr << "wattway: argument --data-dir names a folder that cannot be made: " << *args.dataDir << "\n";
            exitStatus = kExitBadArgument;
            return std::nullopt;
        }
        return std::filesystem::path(*args.dataDir);
    }
    auto folder = mode == RunMode::Headless ? engine::MakeTemporaryFolder("wattway-data-") : engine::UserDataFolder();
    if (!folder) exitStatus = kExitFailure;
    return folder;
}

}  // namespace

// exitStatus explains a null result; it is reset here so that a successful call leaves kExitOk.
std::unique_ptr<RunSession> RunSession::Open(const Arguments& args, RunMode mode, int& exitStatus) {
    exitStatus = kExitOk;
    auto run = std::make_unique<RunSession>(Passkey{});

    auto dataDir = ChooseDataDir(args, mode, exitStatus);
    if (!dataDir) return nullptr;
    run->dataDir_ = *dataDir;
    // Decides whether the destructor deletes the folder, so it must be true only for one made by
    // this run. It is set before the later steps that can fail, so a failed start removes its
    // temporary folder too.
    run->dataDirIsTemporary_ = !args.dataDir && mode == RunMode::Headless;
    if (args.contentDir) {
        // The error_code overload makes an unreadable path count as no folder instead of throwing.
        if (std::error_code ec; !std::filesystem::is_directory(*args.contentDir, ec)) {
            std::cerr << "wattway: argument --content names no folder: " << *args.contentDir << "\n";
            exitStatus = kExitBadArgument;
            return nullptr;
        }
        engine::Resources::SetContentRoot(*args.contentDir);
    }

    run->store_ = std::make_unique<engine::PreferenceStore>(run->dataDir_);
    // The installation is built on the store and has to be released before it, as the destructor
    // does.
    run->storeInstallation_ = std::make_unique<engine::PreferenceStore::Installation>(*run->store_);
    if (mode == RunMode::Headless) {
        // A headless run starts at --now or at a fixed default, so its clock does not depend on
        // the day it is run. The window's clock takes no notice of --now.
        run->clock_ = std::make_unique<engine::VirtualClock>(args.now.value_or(engine::VirtualClock::kDefaultStart));
    } else {
        run->clock_ = std::make_unique<engine::SystemClock>();
    }
    run->clockInstallation_ = std::make_unique<engine::WallClock::Installation>(*run->clock_);
    run->feedback_ = std::make_unique<feedback::FeedbackServices>(mode == RunMode::Headless ? feedback::FeedbackServices::Mode::Headless
                                                                                            : feedback::FeedbackServices::Mode::Window);
    if (mode == RunMode::Headless) {
        auto recording = std::make_unique<engine::RecordingUrlOpener>();
        // The raw pointer is taken before ownership moves to urlOpener_. It stays null in window
        // mode, and the checks on recordedUrls_ below rely on that.
        run->recordedUrls_ = recording.get();
        run->urlOpener_ = std::move(recording);
    } else {
        run->urlOpener_ = engine::MakeSystemUrlOpener();
    }
    run->urlOpenerInstallation_ = std::make_unique<engine::UrlOpener::Installation>(*run->urlOpener_);
    // Has to come before GetSystemRegion is read for the game's options further down.
    engine::SetSystemRegionOverride(args.region);
    run->scene_ = std::make_unique<engine::Scene>(args.seed);
    engine::Scene& scene = *run->scene_;
    if (run->recordedUrls_) {
        run->recordedUrls_->SetFrameSource([](const void* s) { return static_cast<const engine::Scene*>(s)->Time().frameCount; }, &scene);
    }
    // The systems must exist before a script is loaded, because the InputSystem pointer is used
    // below without a check.
    AddEngineSystems(scene);
    run->feedback_->SetUpScene(scene);

    if (args.scriptFile) {
        auto loaded = engine::LoadInputScript(*args.scriptFile, ScriptSteps());
        if (auto* error = std::get_if<engine::ScriptError>(&loaded)) {
            std::cerr << "wattway: " << error->Text() << "\n";
            exitStatus = kExitBadArgument;
            return nullptr;
        }
        // The input system takes ownership of the player and hands back a reference, so script_ is
        // only borrowed. The downcast is right because the source just added is a ScriptPlayer.
        // Without --script it stays null, which RunHeadlessMode tests for.
        run->script_ = static_cast<engine::ScriptPlayer*>(&scene.GetSystem<engine::InputSystem>()->AddSource(
            std::make_unique<engine::ScriptPlayer>(std::move(std::get<engine::InputScript>(loaded)))));
    }

    BuildStartScene(scene, args);
    // Analytics and the remote configuration join before the game boots and leave before the
    // scene goes; the remote configuration waits on the analytics' cloud services.
    // The game's consent flow starts the backends; the gallery and the demo room have none.
    const bool playsGame = !args.uiGallery && !args.demoRoom;
    run->analytics_ = VedazEvarav::Analytics::ConnectAnalytics(scene, *run->clock_, run->dataDir_, !playsGame);
    VedazEvarav::RemoteConfig::RemoteConfigOptions remoteOptions{args.remoteConfig, run->dataDir_};
    remoteOptions.waitForAnswers = mode == RunMode::Headless;
    remoteOptions.cloud = &VedazEvarav::Analytics::AnalyticsServices::Instance();
    run->remoteConfig_.emplace(VedazEvarav::RemoteConfig::ConnectRemoteConfig(scene, *run->clock_, remoteOptions));
    VedazEvarav::User::StartUserData(run->dataDir_);
    if (playsGame) {
        // The promoted apps, when their settings exist: shown on the stage-clear screen.
        VedazEvarav::CrossPromotion::CrossPromotionOptions promotion{args.crossPromotion, args.seed, mode == RunMode::Headless};
        run->crossPromotion_ = VedazEvarav::CrossPromotion::ConnectCrossPromotion(scene, promotion);
        // The connection can come back null, and then the report has no section for it.
        if (run->crossPromotion_) VedazEvarav::CrossPromotion::AddCrossPromotionStateSection(run->report_);
        const GameRootOptions options{*run->clock_, run->report_, args.level, args.ads, args.seed, engine::GetSystemRegion(), args.store};
        GameRootError error;
        run->game_ = ComposeGame(scene, options, error);
        if (!run->game_) {
            // Errors in --ads or --store come from the command line and give status 2; other
            // failures to compose the game count as bad data and give 3. Only the first two get a
            // prefix and a line break added, so the other text is printed as it stands.
            const bool badAds = error.kind == GameRootError::Kind::BadAds, badStore = error.kind == GameRootError::Kind::BadStore;
            std::cerr << "wattway: "
                      << (badAds ? "argument --ads: " + error.text + "\n" : badStore ? "argument --store: " + error.text + "\n" : error.text);
            exitStatus = badAds || badStore ? kExitBadArgument : kExitBadData;
            return nullptr;
        }
        // Set only once the game exists; ReadyToShow then waits for its stage.
        run->playsGame_ = true;
        // Both values are needed. No option sets the stage, so --challenge alone starts nothing
        // here.
        if (args.challenge && args.challengeStageForTool) StartChallengeForTool(*args.challenge, *args.challengeStageForTool);
    }

    engine::StateReport& report = run->report_;
    engine::WallClock& clock = *run->clock_;
    engine::PreferenceStore& store = *run->store_;
    // Sections are functions, so each value is read when the section is called. The references
    // point at objects held through unique_ptr members, so they stay valid when the caller moves
    // the returned pointer.
    report.AddSection("frame", [&scene] { return scene.Time().frameCount; });
    report.AddSection("time", [&scene] { return scene.Time().time; });
    report.AddSection("unscaledTime", [&scene] { return scene.Time().unscaledTime; });
    report.AddSection("timeScale", [&scene] { return scene.Time().timeScale; });
    report.AddSection("wallClock", [&clock] { return engine::FormatUtcDateTime(clock.NowUnixSeconds()); });
    report.AddSection("dataDir", [dir = run->dataDir_] { return dir.string(); });
    report.AddSection("storedValues", [&store] { return store.ToJson(); });
    run->feedback_->AddStateSections(report);
    if (engine::RecordingUrlOpener* urls = run->recordedUrls_) {
        report.AddSection("urls", [urls] {
            nlohmann::json list = nlohmann::json::array();
            for (const auto& u : urls->OpenedUrls()) list.push_back({{"url", u.url}, {"frame", u.frame}});
            return list;
        });
    }
    report.AddSection("log", LogSection);
    return run;
}

// make_unique calls the constructor from outside the class, so Open hands it a Passkey.
RunSession::RunSession(Passkey) {}

// The gallery and the demo room have no stage to wait for and are ready at once.
bool RunSession::ReadyToShow() const { return !playsGame_ || StageIsBuilt(); }

// Releases the parts in the reverse of the order Open made them, because the game, promotion,
// remote configuration and analytics were all set up on the scene.
RunSession::~RunSession() {
    game_.reset();
    crossPromotion_.reset();
    remoteConfig_.reset();
    analytics_.reset();
    scene_.reset();
    // Flushing after the scene is gone also saves values stored during the teardown. The store is
    // null when Open failed before creating it.
    if (store_) store_->Flush();
    if (dataDirIsTemporary_) {
        // The installation goes before the store it refers to, and the store before its folder is
        // deleted, so nothing still holds the folder when it goes.
        storeInstallation_.reset();
        store_.reset();
        std::error_code ignored;  // a folder left in the temporary area is no failure of the run
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

}  // namespace app
