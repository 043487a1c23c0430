#pragma once
// The "LUCKY WHEEL": one visit from the stage-clear screen. The container drops in; the normal
// wheel (when shown) is spun once for free and its prize paid; then the bonus wheel, rebuilt for
// the visit, offers turn after turn: spin for a rewarded video (or, in the spin-after-ad mode, spin
// at once and watch the video to take the prize), the won slot leaving the wheel after each turn.
// The visit ends when the player closes a turn, declines a prize, or the wheel has no slot left.
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/reward_button.h"
#include "game/economy/roulette/rulet.h"
#include "game/economy/roulette/rulet_reward_window.h"
#include "game/services/roulette_panel.h"
#include "game/screens/panel.h"
#include "game/screens/ugui_button.h"

class RuletPanel : public QuillonUtilities::Panel {
public:
    static constexpr float kDropTime = 1.0f;
    static constexpr float kGrowTime = 0.5f;
    static constexpr float kCloseDelay = 3.0f;

    // Scene data.
    engine::Handle<Rulet> normalRulet, bonusRulet;
    engine::Handle<QuillonUtilities::UGUIButton> spinButton, bonusSpinButtonNoReward, closeButton;
    engine::Handle<QuillonUtilities::RewardButton> bonusSpinButton;
    engine::Handle<engine::CanvasGroup> bonusSpinText, bonusSpinAgainText, closeButtonGroup;
    engine::Handle<RuletRewardWindow> rewardWindow;
    engine::Handle<engine::GameObject> normalBG, normalContainer, bonusBG;

    bool IsSpinAfterAd = false;
    bool displayNormalRulet = true;
    int spinCount = 0;
    bool isRewardButtonClick = false;

    engine::Routine SuggestSpin();
    // Where the visit is, for tests and the state report.
    enum class Step { Closed, Dropping, NormalSpin, NormalPrize, BonusTurn, BonusPrize };
    Step CurrentStep() const { return step; }

protected:
    void Start() override;

private:
    engine::Routine SuggestBonusSpin(bool& turnEnded);
    engine::Routine Grow(engine::GameObject* object, float duration);
    void CloseAll();

    Step step = Step::Closed;
    bool built = false;
};

// The flow's roulette slot over the scene's panel.
class RoulettePanelForScene final : public flow::IRoulettePanel {
public:
    void SetIsSpinAfterAd(bool spinAfterAd) override;
    engine::Routine SuggestSpin() override;

    engine::Handle<RuletPanel> panel;
    bool isSpinAfterAd = false;
};
