#pragma once
// What the game's ad policy pauses and reads around every advert: the challenge timer and the
// bonus-time countdown (paused while an advert is on screen), whether challenge mode runs, and the
// background music (stopped before an interstitial).
namespace flow {
class IChallengeMode;
}

class AdPauseTargets {
public:
    virtual ~AdPauseTargets() = default;
    virtual bool IsChallengeMode() const = 0;
    virtual void PoseChallengeTimer() = 0;
    virtual void UnPoseChallengeTimer() = 0;
    virtual void PoseBonusTime() = 0;
    virtual void UnPoseBonusTime() = 0;
    virtual void StopBGM() = 0;
};

// The ad policy's targets until the composition root hands it the modes' (MakeModePauseTargets),
// and the ad-policy tests' double: challenge mode is read from the challenge given (else
// `challengeMode`), the pauses are only counted (each Pose must be matched by an UnPose), and the
// music goes through the audio manager when there is one.
class TimersStandIn final : public AdPauseTargets {
public:
    explicit TimersStandIn(const flow::IChallengeMode* challenge = nullptr) : challenge_(challenge) {}
    bool IsChallengeMode() const override;
    void PoseChallengeTimer() override { ++challengePoses; }
    void UnPoseChallengeTimer() override { ++challengeUnPoses; }
    void PoseBonusTime() override { ++bonusPoses; }
    void UnPoseBonusTime() override { ++bonusUnPoses; }
    void StopBGM() override;

    bool challengeMode = false;  // used when no challenge slot is given
    int challengePoses = 0, challengeUnPoses = 0, bonusPoses = 0, bonusUnPoses = 0, bgmStops = 0;

private:
    const flow::IChallengeMode* challenge_;
};
