#pragma once
// The list of every challenge, side by side in a horizontal scroll view: its title, thumbnail,
// best time, whether it is completed, and a start button that reads "Reach Level N" while the
// challenge is locked. The title's challenge button opens it; its close button (or starting a
// challenge) closes it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/screens/panel.h"
#include "game/screens/ugui_button.h"
#include "game/screens/ugui_text.h"

class ChallengeData;

class ChallengeMenuItem : public engine::Component {
public:
    engine::Handle<QuillonUtilities::AbstractUGUIText> title;
    engine::Handle<QuillonUtilities::UGUIButton> button;
    engine::Handle<engine::GameObject> lockImage, completeImage;
    engine::Handle<QuillonUtilities::AbstractUGUIText> buttonText, buttonText2;
    engine::Handle<QuillonUtilities::AbstractUGUIText> clearTime;
    engine::Handle<engine::Image> thumbnail;
    engine::Handle<engine::GameObject> rewardAdMessage, interstitialAd;
    std::shared_ptr<ChallengeData> data;

    void Init(std::shared_ptr<ChallengeData> challenge, int index);
    void Refresh();

private:
    bool wired_ = false;
};

class ChallengeMenu : public QuillonUtilities::Panel {
public:
    // Makes an item under the content (the item template).
    std::function<ChallengeMenuItem&(engine::GameObject& parent)> original;
    engine::Handle<engine::RectTransform> contentParent;
    engine::Handle<engine::ScrollView> scroll;
    engine::Handle<QuillonUtilities::UGUIButton> closeButton;
    std::vector<engine::Handle<ChallengeMenuItem>> items;

    static constexpr float kItemStep = 340.0f;  // an item's width and the gap to the next
    static constexpr float kItemGap = 40.0f;

    // One item per challenge, in order; the content as wide as the row.
    void Create(const std::vector<std::shared_ptr<ChallengeData>>& challenges);
    // Refreshes every item, scrolls to the far left and shows the menu.
    void Open();
    void Close() { Deactivate(); }
    void Activate() override;
    void Deactivate() override;
    bool IsShown() const { return shown_; }

private:
    bool shown_ = false;
};
