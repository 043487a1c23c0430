/*
 * Works out a banner's height and paints the backdrop behind it. Create builds a hidden canvas
 * object that survives scene loads, with two images under its safe area; Show colours, anchors and
 * sizes them, and Hide only deactivates the object, so it can be shown again. BannerHeightDp
 * answers in density-independent units while Show takes pixels, so one cannot be passed straight
 * to the other.
 */
#include "game/framework/ads/banner_background.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_object.h"

namespace VedazEvarav::Ads {

// The first matching rule wins, so the legacy waterfall gives 50 even on an iPad unless dummy
// interstitials are on.
float BannerHeightDp(const BannerDevice& d) {
    if (!d.dummyInterstitials && d.mediationType == AdMediationType::LegacyWaterfall) return 50;
    if (d.platform == AdPlatform::IPhonePlayer && d.model.find("iPad") != std::string::npos) return 90;
    if (d.platform == AdPlatform::Android) {
        // A screen 1920 pixels high at density 3 is 640 units, giving 50; 1080 pixels is 360
        // units, giving 32. Without a positive density the pixels count as units.
        const float units = d.density > 0 ? d.screenHeightPixels / d.density : d.screenHeightPixels;
        if (units <= 400) return 32;
        if (units <= 720) return 50;
        return 90;
    }
    return d.portrait ? 50.0f : 32.0f;
}

BannerBackground& BannerBackground::Create(engine::Scene& scene, const std::string& name) {
    engine::GameObject& root = scene.CreateObject(name);
    engine::SceneLoader::Of(scene).DontDestroyOnLoad(root);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().SetSortOrder(31000);
    auto& self = root.AddComponent<BannerBackground>();
    engine::GameObject& safe = engine::CreateUiObject(scene, "SafeAreaBounds", &root);
    safe.GetComponent<engine::RectTransform>()->Stretch();
    for (const char* cover : {"InnerCover", "OuterCover"}) {
        engine::GameObject& o = engine::CreateUiObject(scene, cover, &safe);
        auto& image = o.AddComponent<engine::Image>();
        image.SetRaycastTarget(false);
        (std::string(cover) == "InnerCover" ? self.inner_ : self.outer_) = engine::Handle<engine::Image>(&image);
    }
    root.SetActive(false);
    return self;
}

void BannerBackground::Show(engine::Color color, AdPosition position, float heightPixels) {
    GetGameObject().SetActive(true);
    color_ = color.a <= 0.0f ? engine::colors::kWhite : color;
    engine::Image* inner = inner_.Get();
    engine::Image* outer = outer_.Get();
    if (!inner || !outer) return;
    inner->SetColor(color_);
    outer->SetColor(color_);
    auto* innerRect = inner->GetGameObject().GetComponent<engine::RectTransform>();
    auto* outerRect = outer->GetGameObject().GetComponent<engine::RectTransform>();
    const int p = static_cast<int>(position);
    // The rects are sized in canvas units: 150 pixels at a scale factor of 2 make 75. The floor
    // keeps a zero scale from dividing.
    const float canvasHeight = heightPixels / std::max(0.001f, GetGameObject().GetComponent<engine::Canvas>()->ScaleFactor());
    if (p >= 0 && p <= 2) {  // top: the strip hangs from the safe area's top, the cover fills above it
        innerRect->SetAnchors({0, 1}, {1, 1});
        innerRect->SetPivot({0.5f, 1});
        outerRect->SetAnchors({0, 1}, {1, 1});
        outerRect->SetPivot({0.5f, 0});
        // Needed after a centred Show, which turns the cover off.
        outer->GetGameObject().SetActive(true);
    } else if (p >= 4 && p <= 6) {
        // The top case mirrored: from the safe area's bottom edge the strip grows up and the cover
        // grows down.
        innerRect->SetAnchors({0, 0}, {1, 0});
        innerRect->SetPivot({0.5f, 0});
        outerRect->SetAnchors({0, 0}, {1, 0});
        outerRect->SetPivot({0.5f, 1});
        outer->GetGameObject().SetActive(true);
    } else if (p == 3) {
        innerRect->SetAnchors({0, 0.5f}, {1, 0.5f});
        innerRect->SetPivot({0.5f, 0.5f});
        outer->GetGameObject().SetActive(false);
    }
    innerRect->SetAnchoredPosition({0, 0});
    // The anchors already span the full width, so a width delta of 0 keeps the strip as wide as
    // the safe area.
    innerRect->SetSizeDelta({0, canvasHeight});
    outerRect->SetAnchoredPosition({0, 0});
    outerRect->SetSizeDelta({0, 2000});
}

void BannerBackground::Hide() { GetGameObject().SetActive(false); }

}  // namespace VedazEvarav::Ads
