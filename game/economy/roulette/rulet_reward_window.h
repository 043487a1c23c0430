#pragma once
// The roulette's prize window: the prize (coins, or a new plug skin, "NEW SOCKET") pops up on a
// glow. Without an advert the close button takes it; with one the get button pays after a watched
// video, and the no-thanks button (fading in 2 s later) declines it (IsEndRulet). A skin prize is
// unlocked, made the current plug skin and put on the stage at once; coins fly into the counter and
// the window closes when they have landed. A skin prize whose skin is owned by now pays the coins.
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/economy/reward_button.h"
#include "game/economy/roulette/rulet_element.h"
#include "game/screens/ugui_button.h"
#include "game/screens/ugui_text.h"

class RuletRewardWindow : public engine::Component {
public:
    static constexpr float kPopTime = 0.3f;

    // Scene data.
    engine::Handle<engine::GameObject> baseImage, backLight;
    engine::Handle<QuillonUtilities::UGUIButton> closeButton, noThanksButton;
    engine::Handle<QuillonUtilities::RewardButton> getButton;
    engine::Handle<QuillonUtilities::AbstractUGUIText> coinNumText;
    std::shared_ptr<engine::Sprite> coinSprite;
    engine::Handle<engine::Image> rewardImage;

    bool IsEndRulet = false;
    RuletElement::ElementInfo info;
    const SkinInfo* skinInfo = nullptr;

    void Init(const RuletElement& element);
    // Ends when the window has closed (paid, or declined).
    engine::Routine Activate(bool needAd);
    void Deactivate();
    // What was paid by the last visit (for the state report and tests).
    bool PaidSkin() const { return paidSkin; }

private:
    void Pay(bool& closed);
    engine::Routine Pop(engine::GameObject* object, float delay);

    bool paidSkin = false;
};
