/*
 * Records what an adapter's network answers in its state flags and passes each answer on as an
 * event carrying the ad unit id. Subclasses call the Emit functions; each one sets the flags
 * before raising, so a handler that asks the adapter for its state already sees the new one. The
 * base start-up reports readiness straight to the manager instead of through an event.
 */
#include "game/framework/ads/ad_mediation.h"

#include "game/framework/ads/ad_manager.h"

namespace VedazEvarav::Ads {
namespace {

// The early return matters: substr from npos would throw. For " ab " first is 1 and last is 2, so
// two characters are kept.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

AdMediation::AdMediation(AdMediationType type, AdPlatform platform, std::string bannerId, std::string interstitialId, std::string rewardedVideoId)
    : Type(type), Platform(platform), BannerId(std::move(bannerId)), InterstitialId(std::move(interstitialId)), RewardedVideoId(std::move(rewardedVideoId)) {}

// Readiness is reported inside this call, and only if SetManager came first; otherwise nothing
// happens.
void AdMediation::InitSdk() {
    if (manager_) manager_->SetInitedAdMediation();
}

std::string AdMediation::ToString() const { return "SDK [B:" + BannerId + ", I:" + InterstitialId + ", R:" + RewardedVideoId + "]"; }

void AdMediation::Trim() {
    BannerId = Trimmed(BannerId);
    InterstitialId = Trimmed(InterstitialId);
    RewardedVideoId = Trimmed(RewardedVideoId);
}

// A loaded banner counts as shown at once; banners have no separate shown step here.
void AdMediation::EmitBannerLoaded(const std::string& id) {
    SetBannerFlags(true, true);
    OnBannerLoaded.Raise(id);
}
void AdMediation::EmitBannerFailed(const std::string& id, const std::string& error) {
    SetBannerFlags(false, false);
    OnBannerFailed.Raise(id, error);
}
void AdMediation::EmitInterstitialLoaded(const std::string& id) {
    SetInterstitialLoaded(true);
    OnInterstitialLoaded.Raise(id);
}
// The loaded flag stays set while the advert is on screen; hiding or failing clears it.
void AdMediation::EmitInterstitialShown(const std::string& id) {
    SetInterstitialShown(true);
    OnInterstitialShown.Raise(id);
}
// A closed advert is spent, so both flags are down before handlers run and may ask for the next
// load.
void AdMediation::EmitInterstitialHidden(const std::string& id) {
    SetInterstitialLoaded(false);
    SetInterstitialShown(false);
    OnInterstitialHidden.Raise(id);
}
void AdMediation::EmitInterstitialFailed(const std::string& id, const std::string& error) {
    SetInterstitialLoaded(false);
    SetInterstitialShown(false);
    OnInterstitialFalied.Raise(id, error);
}
// Clears the same flags as the failure above; only the event tells listeners which of the two
// happened.
void AdMediation::EmitInterstitialFailedToPlay(const std::string& id, const std::string& error) {
    SetInterstitialLoaded(false);
    SetInterstitialShown(false);
    OnInterstitialFailedToPlay.Raise(id, error);
}
void AdMediation::EmitRewardedAdLoaded(const std::string& id) {
    SetRewardedLoaded(true);
    OnRewardedAdLoaded.Raise(id);
}
void AdMediation::EmitRewardedAdShown(const std::string& id) {
    SetRewardedShown(true);
    OnRewardedAdShown.Raise(id);
}
// Says nothing about a reward: that travels separately, in OnRewardedAdReceivedReward.
void AdMediation::EmitRewardedAdHidden(const std::string& id) {
    SetRewardedLoaded(false);
    SetRewardedShown(false);
    OnRewardedAdHidden.Raise(id);
}
void AdMediation::EmitRewardedAdFailed(const std::string& id, const std::string& error) {
    SetRewardedLoaded(false);
    SetRewardedShown(false);
    OnRewardedAdFailed.Raise(id, error);
}
void AdMediation::EmitRewardedAdFailedToPlay(const std::string& id, const std::string& error) {
    SetRewardedLoaded(false);
    SetRewardedShown(false);
    OnRewardedAdFailedToPlay.Raise(id, error);
}

}  // namespace VedazEvarav::Ads
