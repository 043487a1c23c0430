#pragma once
// The stage-clear screen: after the fourth stage of a level (every stage with the level system
// off) it pays the coins, fills the point gauge, offers the video that multiplies the coins, and
// chains the offers that hang off a clear (roulette, bonus time, rating, challenge) through the
// flow's services; from level 8 on a card promotes another app of the maker's.
//
// Coins: base 15..34 (45..59 with the level system), +15..24 on a coin stage; in bonus time the
// next button pays three times the base, the video ten times the base without the bonus.
// Whether the gauge will fill is decided once, before the points are added, and only when points
// are added. The two button waits run on the game manager and are stopped once the screen's
// choice is made, so a later screen never answers a press twice.
#include <functional>
#include <memory>

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/skin_window/get_skin_window.h"
#include "game/economy/skin_window/phone_skin_get_window.h"
#include "game/economy/stage_clear_point_gauge.h"
#include "game/flow/game_state_panel.h"
#include "game/framework/crosspromotion/cross_promotion_ad_player.h"
#include "game/services/screens.h"
#include "game/screens/ugui_button.h"
#include "game/screens/ugui_text.h"

class StageClearPanel final : public GameStatePanel, public flow::IStageClearScreen {
public:
    static constexpr int kMaxPoint = 100;

    StageClearPanel() : GameStatePanel(PanelType::StageClear) {}

    // Scene data.
    engine::Handle<QuillonUtilities::UGUIButton> nextButton;
    engine::Handle<engine::CanvasGroup> nextButtonGroup;
    engine::Handle<QuillonUtilities::UGUIButton> rewardButton;
    engine::Handle<QuillonUtilities::AbstractUGUIText> rewardCoinNumText, coinNum;
    engine::Handle<StageClearPointGauge> pointGauge;
    engine::Handle<engine::GameObject> message;
    engine::Handle<engine::GameObject> clearParticle;
    std::function<void(int index)> particles;  // the four one-shot effects
    engine::Handle<engine::GameObject> bonusTimeIcon, startBonusTimePanel;
    engine::Handle<QuillonUtilities::UGUIButton> startBonusTimeButton;
    int rewardCoinRate = 10;
    // The free skin of a full gauge (roulette off) and the phone skin of a skin treasure box.
    engine::Handle<GetSkinWindow> getSkinWindow;
    engine::Handle<PhoneSkinGetWindow> phoneSkinGetWindow;
    // Another app of the maker's, from level 8 on; hidden when the screen moves on.
    engine::Handle<VedazEvarav::CrossPromotion::CrossPromotionAdPlayer> crossPromotionAdPlayer;
    // Over the message: the level just cleared, as the title names it.
    engine::Handle<QuillonUtilities::AbstractUGUIText> clearedLevelText;

    void Activate() override;
    void Deactivate() override;
    void ShowClearPanel();
    engine::Routine SuggestRestart() override;
    void ShowClearParticle() override;
    void HideButton();
    bool IsShowRateWindow(int level) const override;
    int CalculatePointsForGauge() const;
    // Whether this clear's points fill the gauge (decided when they were added).
    bool WillPointMax() const { return willPointMax; }

    // What this clear pays (for tests and the state report).
    int GetCoinNum() const { return getCoinNum; }
    int BonusCoinNum() const { return bonusCoinNum; }
    bool IsPointMax() const { return isPointMax; }
    bool IsShowPointGauge() const { return isShowPointGauge; }

protected:
    void Start() override;

private:
    engine::Routine ShowAnimation();
    engine::Routine OfferPhoneSkin();
    void StopButtonWaits();
    static bool UseLevelSystem();

public:
    // The levels after whose clear the rating dialog is offered (in the level system, as the level starts).
    static bool IsRateWindowLevel(int level);

private:
    int getCoinNum = 0;
    bool isBonus = false;
    int bonusCoinNum = 0;
    bool isPointMax = false;
    bool isShowPointGauge = false;
    bool willPointMax = false;
    bool bound = false;
    engine::RoutineHandle interactableControlCoroutine;
    engine::RoutineHandle nextWait, rewardWait;
};
