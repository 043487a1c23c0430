/*
 * Shows the simulated network's adverts in the engine's scene and carries the player's answers
 * back. Create builds an AdScreen and a separate banner strip, then registers the component as the
 * network's presenter. From then on Update moves the network's clock, and OpenSurface and
 * SetBanner are called back from within that step. Closing or clicking an advert goes the other
 * way, through the callbacks handed to the AdScreen. Unbind cuts both directions and has to come
 * before the network or the clock is destroyed.
 */
#include "game/framework/ads/simulated/simulated_network_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/platform/resources.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/framework/ads/ad_screen.h"

namespace VedazEvarav::Ads::Simulated {
namespace {

// A bottom or top strip of the phone's 50 dp banner at about 3 pixels per dp.
constexpr float kBannerHeight = 150.0f;

}  // namespace

SimulatedNetworkScreen& SimulatedNetworkScreen::Create(engine::Scene& scene, SimulatedMediationNetwork& network, engine::WallClock& clock) {
    AdScreen& screen = AdScreen::Create(scene, kRootName);
    auto& self = screen.GetGameObject().AddComponent<SimulatedNetworkScreen>();
    self.network_ = &network;
    self.clock_ = &clock;
    self.screen_ = engine::Handle<AdScreen>(&screen);

    engine::GameObject& bannerRoot = scene.CreateObject(kBannerName);
    engine::SceneLoader::Of(scene).DontDestroyOnLoad(bannerRoot);
    bannerRoot.AddComponent<engine::RectTransform>();
    bannerRoot.AddComponent<engine::Canvas>().SetSortOrder(AdScreen::kSortOrder - 1);
    engine::GameObject& strip = engine::CreateUiObject(scene, "Strip", &bannerRoot, {0.5f, 0.0f}, {0, 0}, {1080, kBannerHeight});
    // Anchored across the whole width, the strip takes its width from its parent: the size delta's
    // x of 0 replaces the 1080 given above.
    strip.GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 0});
    strip.GetComponent<engine::RectTransform>()->SetSizeDelta({0, kBannerHeight});
    auto& image = strip.AddComponent<engine::Image>();
    image.SetColor({0.93f, 0.94f, 0.96f, 1});
    image.SetRaycastTarget(false);
    // This must stay the strip's first child, because SetBanner finds the text through Child(0).
    engine::GameObject& labelObject = engine::CreateUiObject(scene, "Label", &strip);
    labelObject.GetComponent<engine::RectTransform>()->Stretch();
    auto& label = labelObject.AddComponent<engine::Text>();
    label.SetFont(engine::Font::Load(engine::Resources::ContentPath("fonts/NotoSans-Bold-subset.ttf")));
    label.SetFontSize(44);
    label.SetColor({0.35f, 0.38f, 0.45f, 1});
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    label.SetText("Test banner");
    self.banner_ = engine::Handle<engine::GameObject>(&strip);
    strip.SetActive(false);

    // Registered last, so the network can't reach the component before its handles are set.
    network.SetPresenter(&self);
    return self;
}

// Clearing the pointers turns Update and OpenSurface into no-ops, so a call by hand followed by
// the one from OnDestroy touches the network only once.
void SimulatedNetworkScreen::Unbind() {
    // An advert still on screen can no longer be answered.
    if (AdScreen* screen = screen_.Get()) screen->Hide();
    if (network_) network_->SetPresenter(nullptr);
    network_ = nullptr;
    clock_ = nullptr;
}

void SimulatedNetworkScreen::OnDestroy() { Unbind(); }

void SimulatedNetworkScreen::Update() {
    if (network_ && clock_) network_->Advance(clock_->NowUnixSeconds());
}

void SimulatedNetworkScreen::OpenSurface(const SurfaceRequest& request) {
    AdScreen* screen = screen_.Get();
    if (!screen || !network_) return;
    AdScreen::Showing showing;
    const bool rewarded = request.format == AdFormat::Rewarded;
    showing.title = std::string(rewarded ? "Rewarded video" : "Advertisement") + " - " + request.networkName;
    showing.advertiser = rewarded ? "Watch to the end\nfor your reward" : "Your advert here";
    showing.rewarded = rewarded;
    showing.length = request.length;
    showing.autoClose = request.viewer == Viewer::Watch  ? AdScreen::AutoClose::WhenFinished
                        : request.viewer == Viewer::Skip ? AdScreen::AutoClose::AtOnce
                                                         : AdScreen::AutoClose::Never;
    // The callbacks capture the network itself, not the component, so they don't depend on
    // network_, which Unbind clears. The network must therefore outlive the open advert.
    SimulatedMediationNetwork* network = network_;
    showing.onClosed = [network](bool watched) { network->CloseSurface(watched); };
    showing.onClicked = [network] { network->ClickSurface(); };
    screen->Open(std::move(showing));
}

// Only the vertical part of the position counts, as the strip spans the full width: 0, 1 and 2
// give y = 1 (top), 3 gives 0.5, and anything else, such as 7, gives 0 (bottom).
void SimulatedNetworkScreen::SetBanner(bool visible, int sdkPosition, const std::string& networkName) {
    engine::GameObject* strip = banner_.Get();
    if (!strip) return;
    auto* rect = strip->GetComponent<engine::RectTransform>();
    const bool top = sdkPosition >= 0 && sdkPosition <= 2;
    const bool centred = sdkPosition == SimulatedMediationNetwork::kCentered;
    const float y = top ? 1.0f : centred ? 0.5f : 0.0f;
    rect->SetAnchors({0, y}, {1, y});
    // With the pivot at the same height as the anchor, the strip lies flush inside the edge: at y
    // = 1 it hangs down from the top instead of half leaving the screen.
    rect->SetPivot({0.5f, y});
    rect->SetAnchoredPosition({0, 0});
    if (auto* label = strip->Child(0).GetComponent<engine::Text>()) label->SetText("Test banner - " + networkName);
    strip->SetActive(visible);
}

bool SimulatedNetworkScreen::BannerVisible() const {
    engine::GameObject* strip = banner_.Get();
    return strip && strip->ActiveSelf();
}

}  // namespace VedazEvarav::Ads::Simulated
