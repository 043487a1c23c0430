#pragma once
// What the game flow reads and drives of the challenge mode, and the remote values it hands it.
namespace flow {

class IChallengeMode {
public:
    virtual ~IChallengeMode() = default;
    virtual bool IsChallengeMode() const = 0;
    // The stage on screen is a challenge's: while it runs, and after it ended until the player
    // has chosen on its panel. A stage held by an ended challenge counts for nothing.
    virtual bool IsChallengeStage() const { return IsChallengeMode(); }
    // The stage of the running challenge, 0 to 3 (4 once its last stage is cleared).
    virtual int CurrentStageIndex() const = 0;
    virtual void SetCurrentStageIndex(int index) = 0;
    virtual void CompleteChallengeMode() = 0;
    virtual void SetIsAvailableChallengeMode(bool available) = 0;
    virtual void SetShouldShowRewardVideo(bool show) = 0;
    // Read by the screens; by default there is nothing to offer.
    virtual bool IsAvailableChallengeMode() const { return false; }
    // Some challenge unlocked below `level` is not completed yet.
    virtual bool HasNotPlayChallenge(int level) const {
        (void)level;
        return false;
    }
    // Offers the challenge that `level` unlocks, if there is one; true when one was offered.
    virtual bool OfferUnlockedChallenge(int level) {
        (void)level;
        return false;
    }
};

}  // namespace flow
