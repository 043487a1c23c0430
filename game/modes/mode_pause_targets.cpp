/*
 * Forwards pause calls to the challenge timer and the bonus time, and stops the music. Each of
 * these calls looks its singleton up afresh and does nothing when none exists, so the object can
 * be made before the scene's managers and can outlive them.
 */
#include "game/feedback/audio_manager.h"
#include "game/modes/bonus_time_manager.h"
#include "game/modes/challenge_timer.h"
#include "game/modes/mode_screens.h"

namespace {

class ModePauseTargets final : public AdPauseTargets {
public:
    explicit ModePauseTargets(std::shared_ptr<flow::IChallengeMode> challenge) : challenge_(std::move(challenge)) {}
    bool IsChallengeMode() const override { return challenge_ && challenge_->IsChallengeMode(); }
    void PoseChallengeTimer() override {
        if (ChallengeTimer* t = Timer()) t->Pose();
    }
    void UnPoseChallengeTimer() override {
        if (ChallengeTimer* t = Timer()) t->UnPose();
    }
    void PoseBonusTime() override {
        if (BonusTimeManager* b = Bonus()) b->Pose();
    }
    void UnPoseBonusTime() override {
        if (BonusTimeManager* b = Bonus()) b->UnPose();
    }
    void StopBGM() override {
        if (QuillonUtilities::AudioManager::HasInstance()) QuillonUtilities::AudioManager::Instance()->StopBGM();
    }

private:
    static ChallengeTimer* Timer() { return ChallengeTimer::HasInstance() ? ChallengeTimer::Instance() : nullptr; }
    static BonusTimeManager* Bonus() { return BonusTimeManager::HasInstance() ? BonusTimeManager::Instance() : nullptr; }
    std::shared_ptr<flow::IChallengeMode> challenge_;
};

}  // namespace

// Copies the challenge slot as it is now, so UseModes has to fill it first; an empty slot makes
// IsChallengeMode answer false.
std::shared_ptr<AdPauseTargets> MakeModePauseTargets(const FlowServices& services) { return std::make_shared<ModePauseTargets>(services.challenge); }
