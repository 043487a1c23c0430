/*
 * Answers from the challenge when one was given, and counts a music stop even when no audio
 * manager exists.
 */
#include "game/ads/ad_pause_targets.h"

#include "game/feedback/audio_manager.h"
#include "game/services/challenge_mode.h"

bool TimersStandIn::IsChallengeMode() const { return challenge_ ? challenge_->IsChallengeMode() : challengeMode; }

void TimersStandIn::StopBGM() {
    ++bgmStops;
    if (QuillonUtilities::AudioManager::HasInstance()) QuillonUtilities::AudioManager::Instance()->StopBGM();
}
