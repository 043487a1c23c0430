#pragma once
// Shows one promoted app: its clip and title on a card the player can tap. Play takes the next app
// from the manager, shows its title, plays its clip and, when the clip starts, sends the impression
// to the app's tracking link and "ad_crosspromotion_start" to analytics; a tap opens the app's click
// link through the engine's URL opener and sends "ad_crosspromotion_click". Hide leaves the object
// active but invisible and untouchable; a clip that cannot be prepared hides it too.
//
//   CrossPromotionAdPlayer                                        (its opacity group)
//   CrossPromotionAdPlayer/SafeArea/CrossPromotionAdButton        the card, a button
//   .../CrossPromotionAdButton/Middle/CrossPromotionAd            the clip (UIVideoPlayer)
//   .../CrossPromotionAdButton/Bottom/TitleLabel                  the app's title
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/framework/crosspromotion/cross_promotion_ad_setting.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace QuillonUtilities {
class AbstractUGUIText;
class UGUIButton;
}  // namespace QuillonUtilities

namespace VedazEvarav::CrossPromotion {

class UIVideoPlayer;

class CrossPromotionAdPlayer final : public engine::Component {
public:
    static constexpr const char* kRootName = "CrossPromotionAdPlayer";
    static constexpr glm::vec2 kSize{900, 300};

    bool playOnStart = true;

    // The template: the card built under `parent`, centred at `position` from its `anchor`, hidden.
    static CrossPromotionAdPlayer& Create(engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position);

    void Play();
    void Show();
    void Hide();
    bool IsShown() const;
    // The app on the card now, and the completed click link a tap opens (empty: a tap does nothing).
    const std::optional<CrossPromotionAdSetting>& Current() const { return current_; }
    const std::string& ClickLink() const { return clickLink_; }

protected:
    void Start() override;

private:
    void FindParts();
    void OnPlayStart(const CrossPromotionAdSetting& setting);
    void OnClick(const CrossPromotionAdSetting& setting, const std::string& link);

    bool found_ = false;
    engine::Handle<engine::CanvasGroup> group_;
    engine::Handle<QuillonUtilities::UGUIButton> button_;
    engine::Handle<UIVideoPlayer> video_;
    engine::Handle<QuillonUtilities::AbstractUGUIText> title_;
    std::optional<CrossPromotionAdSetting> current_;
    std::string clickLink_;
};

}  // namespace VedazEvarav::CrossPromotion
