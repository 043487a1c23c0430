#pragma once
// Everything one run of the game holds, the same in the window and headless: the save folder and
// its preference store, the wall clock, sound and vibration, the scene with its engine systems,
// the remote configuration, the input script and the state report. Members are declared in the
// order they are built, so they are torn down in reverse: the scene goes before the services its
// hooks still use, and the store last of all, after everything that writes to it.
#include <filesystem>
#include <memory>
#include <optional>

#include "app/arguments.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/state_report.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/wall_clock.h"
#include "game/feedback/feedback_services.h"
#include "game/root/game_root.h"
#include "game/framework/analytics/analytics_setup.h"
#include "game/framework/crosspromotion/crosspromotion_setup.h"
#include "game/framework/remoteconfig/remote_config_setup.h"

namespace engine {
class Scene;
class ScriptPlayer;
}  // namespace engine

namespace app {

enum class RunMode { Window, Headless };

class RunSession {
    // Only Open makes one; the constructor is public for make_unique, the key it takes is not.
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Builds the run and boots the game (or the gallery). On a bad argument or script, says why on
    // stderr and returns none with the exit status to use.
    static std::unique_ptr<RunSession> Open(const Arguments& args, RunMode mode, int& exitStatus);
    explicit RunSession(Passkey);
    ~RunSession();

    engine::Scene& Scene() { return *scene_; }
    engine::WallClock& Clock() { return *clock_; }
    engine::PreferenceStore& Store() { return *store_; }
    engine::StateReport& Report() { return report_; }
    // The input script given with --script, if any.
    engine::ScriptPlayer* Script() { return script_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    // Whether a frame now shows the run as it is meant to be seen: the game's first stage is built
    // (the gallery and the demo room at once).
    bool ReadyToShow() const;

private:
    std::filesystem::path dataDir_;
    bool dataDirIsTemporary_ = false;  // made for this headless run: removed when it ends
    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<engine::PreferenceStore::Installation> storeInstallation_;
    std::unique_ptr<engine::WallClock> clock_;
    std::unique_ptr<engine::WallClock::Installation> clockInstallation_;
    std::unique_ptr<feedback::FeedbackServices> feedback_;
    // The window's system opener, or headless the recording one (state section "urls").
    std::unique_ptr<engine::UrlOpener> urlOpener_;
    engine::RecordingUrlOpener* recordedUrls_ = nullptr;
    std::unique_ptr<engine::UrlOpener::Installation> urlOpenerInstallation_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<VedazEvarav::Analytics::AnalyticsConnection> analytics_;
    std::optional<VedazEvarav::RemoteConfig::RemoteConfigConnection> remoteConfig_;
    std::unique_ptr<VedazEvarav::CrossPromotion::CrossPromotionConnection> crossPromotion_;
    std::unique_ptr<GameRoot> game_;  // the game and its services; none for the gallery and the demo room
    engine::StateReport report_;
    engine::ScriptPlayer* script_ = nullptr;
    bool playsGame_ = false;
};

}  // namespace app
