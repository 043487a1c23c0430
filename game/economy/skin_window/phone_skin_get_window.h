#pragma once
// The phone-skin window: offers, for a rewarded video, the phone skin a skin treasure box revealed
// in the stage (the game manager's pending skin). Taken or declined, closing clears the pending
// skin and raises OnClose. A Show without a pending skin does nothing.
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "game/kit/game_event.h"
#include "game/screens/ugui_button.h"

class PhoneSkinGetWindow : public engine::Component {
public:
    static constexpr float kButtonDelay = 0.2f;
    static constexpr float kNoThanksDelay = 3.0f;

    // Scene data.
    engine::Handle<QuillonUtilities::UGUIButton> rewardButton, gotSkinButton, noThanksButton;
    engine::Handle<engine::GameObject> suggestSkinGetMessage, skinUnlockMessage, modelView;
    engine::Handle<engine::Image> skinPicture;  // the phone shown in modelView
    engine::Handle<engine::GameObject> window;
    QuillonUtilities::GameEvent<> OnClose;

    void Show();
    void Close();
    void GetSkin();
    bool IsOpen() const;

protected:
    void Start() override;

private:
    void OnPressReward();
    void WaitUntilLoaded();
    engine::RoutineHandle interactableControlCoroutine;
    bool bound = false;
};
