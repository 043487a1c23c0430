#pragma once
// The skin window's body: the tabs and their pages, the random unlock for coins (grey and
// untouchable while the coins do not reach, hidden when the page has nothing locked), and 300
// coins for a rewarded video. A random unlock is checked before anything is spent: with nothing
// to unlock or too few coins it charges nothing and shows no guard.
#include <vector>

#include "engine/core/handle.h"
#include "game/economy/cordane_reward_button.h"
#include "game/economy/skin_window/item_group.h"
#include "game/economy/skin_window/item_tab_button.h"
#include "game/screens/appeal_button.h"
#include "game/screens/notiifcation_mark.h"
#include "game/screens/ugui_text.h"

class ItemGroupController : public engine::Component {
public:
    static constexpr int kAddCoinAmount = 300;
    static constexpr int kAddCoinBurst = 15;

    // Scene data.
    engine::Handle<TabButtonList> tabList;
    std::vector<engine::Handle<BaseItemGroup>> itemGroupList;
    engine::Handle<QuillonUtilities::AbstractUGUIText> priceText;
    engine::Handle<Cordane::NotiifcationMark> unlockNotif;
    engine::Handle<ItemTabButton> currentTab;
    engine::Handle<engine::GameObject> guardImage;
    engine::Handle<Cordane::AppealButton> randomUnlockButton;
    engine::Color onColor{0.8327132f, 0.1411765f, 1, 1}, offColor{0.6196f, 0.6313f, 0.6588f, 1};
    engine::Color onShadowColor{0.6392f, 0.0745f, 0.898f, 1}, offShadowColor{0.4313f, 0.447f, 0.4862f, 1};
    engine::Handle<Cordane::RewardButton> addCoinButton;
    engine::Handle<QuillonUtilities::AbstractUGUIText> coinAmountText;
    std::function<void(int amount)> coinEffect;  // the burst from the centre

    void Prepare();
    void Activate();
    void Deactivate();
    void UpdateButtonState();
    int GetCurrentPrice() const;
    void OnSelect(ItemTabButton& tab);
    void OnTapRandomUnlock();
    void OnTapAddCoin();
    void OnRandomUnlockedCallback(ItemIcon& icon);
    BaseItemGroup* CurrentPage() const;
    bool IsAffordable() const;

private:
    bool prepared = false;
    bool adShowing = false;
};
