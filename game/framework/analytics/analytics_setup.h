#pragma once
// The app's way in to analytics: opens the local analytics store in the save folder, joins the
// analytics services to the scene and the wall clock and starts the backends (the attribution
// event table starts with the user data, game/framework/user/user_setup.h).
//
//   auto analytics = VedazEvarav::Analytics::ConnectAnalytics(scene, clock, dataDir);
//   ...run the frames; the connection ends before the scene does...
#include <filesystem>
#include <memory>

namespace engine {
class AnalyticsStore;
class Scene;
class WallClock;
}  // namespace engine

namespace VedazEvarav::Analytics {

class AnalyticsConnection {
public:
    AnalyticsConnection(std::unique_ptr<engine::AnalyticsStore> store);
    ~AnalyticsConnection();
    AnalyticsConnection(const AnalyticsConnection&) = delete;
    AnalyticsConnection& operator=(const AnalyticsConnection&) = delete;
    engine::AnalyticsStore& Store() { return *store_; }

private:
    struct Installed;
    std::unique_ptr<engine::AnalyticsStore> store_;
    std::unique_ptr<Installed> installed_;
};

// `dataFolder` empty: a store in memory. `activates`: the backends start at once with tracking
// allowed; off, the consent flow starts them (AnalyticsManager::Activate) once the player's choice
// is known.
[[nodiscard]] std::unique_ptr<AnalyticsConnection> ConnectAnalytics(engine::Scene& scene, engine::WallClock& clock,
                                                                    const std::filesystem::path& dataFolder, bool activates = true);

}  // namespace VedazEvarav::Analytics
