#pragma once
// The simulated network's face in the scene: once per frame it moves the network's clock (so its
// worker delivers what is due) and draws what the network puts on screen: full-screen adverts on
// an AdScreen ("SimulatedAds/..."), the banner as a strip ("SimulatedBanner"). The banner is only
// a picture: it takes no touches, so the game under it plays as before.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/framework/ads/simulated/simulated_mediation_network.h"

namespace engine {
class GameObject;
class Scene;
class WallClock;
}  // namespace engine

namespace VedazEvarav::Ads {
class AdScreen;
}

namespace VedazEvarav::Ads::Simulated {

class SimulatedNetworkScreen final : public engine::Component, public SurfacePresenter {
public:
    static constexpr const char* kRootName = "SimulatedAds";
    static constexpr const char* kBannerName = "SimulatedBanner";
    static constexpr const char* kCloseButtonPath = "SimulatedAds/Background/SafeAreaBounds/CloseButton";

    // Builds the screen in `scene` and presents `network`'s adverts; both `network` and `clock`
    // must outlive the component, or Unbind first.
    static SimulatedNetworkScreen& Create(engine::Scene& scene, SimulatedMediationNetwork& network, engine::WallClock& clock);
    void Unbind();

    void OpenSurface(const SurfaceRequest& request) override;
    void SetBanner(bool visible, int sdkPosition, const std::string& networkName) override;
    AdScreen* Screen() const { return screen_.Get(); }
    SimulatedMediationNetwork* Network() const { return network_; }
    bool BannerVisible() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    SimulatedMediationNetwork* network_ = nullptr;
    engine::WallClock* clock_ = nullptr;
    engine::Handle<AdScreen> screen_;
    engine::Handle<engine::GameObject> banner_;
};

}  // namespace VedazEvarav::Ads::Simulated
