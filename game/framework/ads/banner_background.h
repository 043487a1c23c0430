#pragma once
// The backdrop painted behind a banner when the adapter asks for it: an inner strip of the banner's
// height on the safe area's edge and an outer cover from there to the screen's edge.
//   <object>/SafeAreaBounds/InnerCover, <object>/SafeAreaBounds/OuterCover
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_types.h"
#include "game/framework/ads/ad_types.h"

namespace engine {
class Image;
class Scene;
}  // namespace engine

namespace VedazEvarav::Ads {

// What the banner's height depends on.
struct BannerDevice {
    AdPlatform platform = AdPlatform::Android;
    std::string model;            // "iPad8,1"
    float screenHeightPixels = 1920;
    float density = 3;            // pixels per density-independent unit
    bool portrait = true;
    bool dummyInterstitials = false;
    AdMediationType mediationType = AdMediationType::MediationSdk;
};

// The banner's height in density-independent units.
float BannerHeightDp(const BannerDevice& device);

class BannerBackground final : public engine::Component {
public:
    static BannerBackground& Create(engine::Scene& scene, const std::string& name);

    // A colour with alpha 0 or less paints white. `heightPixels` is the banner's height.
    void Show(engine::Color color, AdPosition position, float heightPixels);
    void Hide();
    engine::Color PaintedColor() const { return color_; }

private:
    engine::Handle<engine::Image> inner_, outer_;
    engine::Color color_ = engine::colors::kWhite;
};

}  // namespace VedazEvarav::Ads
