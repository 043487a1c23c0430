#pragma once
// The live quantities the ad conditions compare: the player's play counts, times since the last
// interstitial and rewarded payout, game time since start, and a random draw. Conditions read them
// on every evaluation and keep nothing. The run's ad manager provides them.
#include <cstdint>
#include <optional>

namespace VedazEvarav::Conditions {

class ConditionSources {
public:
    virtual ~ConditionSources() = default;
    // Finished stage attempts since install, failed or cleared.
    virtual std::int32_t TotalGames() const = 0;
    // Finished stage attempts since the app was opened.
    virtual std::int32_t GamesSinceOpen() const = 0;
    // 100-nanosecond ticks since the first login; none when it is not known.
    virtual std::optional<std::int64_t> TicksSinceInstall() const = 0;
    // Ticks since the last interstitial closed / the last rewarded ad paid out; none: never (this run).
    virtual std::optional<std::int64_t> TicksSinceLastInterstitial() const = 0;
    virtual std::optional<std::int64_t> TicksSinceLastRewardSuccess() const = 0;
    virtual std::int32_t TotalGamesOnLastInterstitial() const = 0;
    // Scaled game time since the start, in seconds.
    virtual double GameTimeSinceStart() const = 0;
    // A uniform draw in [0, 1).
    virtual float NextRandom01() = 0;
};

// The run's sources (the ad manager).
ConditionSources& RunConditionSources();

}  // namespace VedazEvarav::Conditions
