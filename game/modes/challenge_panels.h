#pragma once
// The challenge mode's dialogs: the offer to start a challenge, the failed run's offer of more
// time, and the completed run's reward. Each has an OK and a No (or only an OK) button; Wire
// routes their clicks once the buttons are set.
#include "engine/core/handle.h"
#include "game/screens/panel.h"
#include "game/screens/ugui_button.h"
#include "game/screens/ugui_text.h"

class BaseChallengeScenePanel : public QuillonUtilities::Panel {
public:
    engine::Handle<QuillonUtilities::UGUIButton> okButton;
    engine::Handle<QuillonUtilities::UGUIButton> noButton;

    // Routes okButton to OnOk and noButton to OnNo (once).
    void Wire();
    void Activate() override;
    void Deactivate() override;
    bool IsShown() const { return shown_; }

    virtual void OnOk() {}
    virtual void OnNo() {}

private:
    bool wired_ = false;
    bool shown_ = false;
};

class SuggestStartChallengePanel : public BaseChallengeScenePanel {
public:
    engine::Handle<QuillonUtilities::AbstractUGUIText> rewardValue, targetTime;
    engine::Handle<engine::GameObject> rewardAdMessage, interstitialAd;

    void Activate() override;
    void OnOk() override;
    void OnNo() override;
};

class FailedChallengePanel : public BaseChallengeScenePanel {
public:
    engine::Handle<QuillonUtilities::AbstractUGUIText> rewardValue, addTime;
    engine::Handle<QuillonUtilities::AbstractUGUIText> okLabel;  // "+30" on the video button
    float extraTime = 0.0f;

    void Activate() override;
    void OnOk() override;
    void OnNo() override;
};

class CompletedChallengePanel : public BaseChallengeScenePanel {
public:
    engine::Handle<QuillonUtilities::AbstractUGUIText> rewardValue;

    void Activate() override;
    void OnOk() override;

private:
    void CloseAndGoBack();
};
