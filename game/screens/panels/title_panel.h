#pragma once
// The title screen (state Ready): the level, the coins, a black cover that fades once the game
// manager is ready, the tap-to-start hint, and from level 5 the skin button (and from level 7 the
// challenge button) sliding in. The game starts at the first touch anywhere.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "game/flow/game_state_panel.h"
#include "game/services/screens.h"
#include "game/screens/notiifcation_mark.h"
#include "game/screens/ugui_button.h"
#include "game/screens/ugui_text.h"

class TitlePanel final : public GameStatePanel, public flow::ITitleScreen {
public:
    static constexpr float kCoverFadeTime = 0.25f;
    static constexpr float kStartTextDelay = 0.5f;
    static constexpr float kSlideTime = 0.5f;
    static constexpr glm::vec2 kChallengeHidden{215, -234};

    TitlePanel() : GameStatePanel(PanelType::Title) {}

    // Scene data.
    engine::Handle<QuillonUtilities::AbstractUGUIText> currentLevelText, stageIdText;
    engine::Handle<engine::CanvasGroup> blackPanel;
    engine::Handle<engine::GameObject> loadingText;
    std::vector<engine::Handle<QuillonUtilities::UGUIButton>> transSkinViewerButtons;
    engine::Handle<QuillonUtilities::AbstractUGUIText> startText;
    // The mark on each skin-button variant (same indexing) and on the challenge button.
    std::vector<engine::Handle<Cordane::NotiifcationMark>> skinUnlockNotifications;
    engine::Handle<engine::GameObject> challengeNotification;
    engine::Handle<QuillonUtilities::UGUIButton> challengeMenuOpenButton;
    engine::Handle<engine::GameObject> suggestNoAdsPanel;
    engine::Handle<QuillonUtilities::UGUIButton> suggestNoAdsPanelCloseButton;

    void Activate() override;
    // Also lifts the black cover: a start before the cover has faded must not play in the dark.
    void Deactivate() override;
    void AfterFetch();
    void InitSuggestNoAdsPanel() override;
    engine::Routine SuggestGameStart() override;

    // Whether the black cover is shown over the title at activation: not when the camera pans to
    // the next stage after a clear with ads-after-moving on.
    static bool ShowsBlackCover(bool isAdAfterShowNextStage, bool isMoveCamera) { return !(isAdAfterShowNextStage && isMoveCamera); }
    int SkinButtonType() const { return skinButtonType; }
    // The chosen skin button; none when the remote type has no button.
    QuillonUtilities::UGUIButton* TransSkinViewerButton() const { return transSkinViewerButton.Get(); }
    Cordane::NotiifcationMark* SkinUnlockNotification() const { return skinUnlockNotification.Get(); }
    // A locked Background or Plug skin exists and the coins reach the skin price.
    static bool SkinMarkCondition();

protected:
    void Start() override;

private:
    engine::Routine ShowAfterInitialized();
    engine::Routine Show();
    void Slide(engine::RectTransform& rect, glm::vec2 from, glm::vec2 to, bool backOut);

    int skinButtonType = 0;
    engine::Handle<QuillonUtilities::UGUIButton> transSkinViewerButton;
    engine::Handle<Cordane::NotiifcationMark> skinUnlockNotification;
    bool afterFetchRegistered = false;
};
