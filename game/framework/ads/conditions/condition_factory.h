/*
 * Static functions hand back conditions behind the common ConditionPtr type, so callers can nest
 * them without naming the concrete classes. Some conditions test one quantity or callback, while
 * All, Any and Not combine conditions, including other combinations. DefaultConditionFactory uses
 * the same functions to assemble a ready-made rule.
 */
#pragma once
// Builds every ad condition. Interval thresholds may be given as a span or as float seconds.
#include <functional>
#include <vector>

#include "game/framework/ads/conditions/condition.h"

namespace VedazEvarav::Conditions {

class ConditionFactory {
public:
    static ConditionPtr Satisfied();
    static ConditionPtr NonSatisfied();
    // Missing entries are dropped.
    static ConditionPtr All(std::vector<ConditionPtr> conditions);
    static ConditionPtr Any(std::vector<ConditionPtr> conditions);
    static ConditionPtr Not(ConditionPtr condition);
    // The rate is clamped to 0...1.
    static ConditionPtr Probability(float rate);
    // The default comparison makes the count an upper limit: PlayCountFromInstall(3) holds for 0
    // to 3 finished attempts and fails at 4. Pass GreaterThanOrEqualTo to require a minimum.
    static ConditionPtr PlayCountFromInstall(std::int32_t count, CompareOperation compare = CompareOperation::LessThanOrEqualTo);
    static ConditionPtr PlayCountFromLastInterstitialAd(std::int32_t count, CompareOperation compare = CompareOperation::LessThanOrEqualTo);
    static ConditionPtr PlayCountFromOpen(std::int32_t count, CompareOperation compare = CompareOperation::LessThanOrEqualTo);
    static ConditionPtr IntervalFromInstall(EngineTimeSpan span, CompareOperation compare = CompareOperation::LessThanOrEqualTo);
    // The default is an upper limit here too: 60.0f holds during the first minute and fails after
    // it. A waiting time needs GreaterThanOrEqualTo.
    static ConditionPtr IntervalFromInstall(float seconds, CompareOperation compare = CompareOperation::LessThanOrEqualTo);
    static ConditionPtr IntervalFromLastInterstitialAd(EngineTimeSpan span, CompareOperation compare = CompareOperation::LessThanOrEqualTo);
    static ConditionPtr IntervalFromLastInterstitialAd(float seconds, CompareOperation compare = CompareOperation::LessThanOrEqualTo);
    static ConditionPtr IntervalFromLastRewardAdSuccess(EngineTimeSpan span, CompareOperation compare = CompareOperation::LessThanOrEqualTo);
    static ConditionPtr IntervalFromLastRewardAdSuccess(float seconds, CompareOperation compare = CompareOperation::LessThanOrEqualTo);
    static ConditionPtr IntervalFromOpen(EngineTimeSpan span, CompareOperation compare = CompareOperation::LessThanOrEqualTo);
    static ConditionPtr IntervalFromOpen(float seconds, CompareOperation compare = CompareOperation::LessThanOrEqualTo);
    static ConditionPtr Wrapped(std::function<bool()> callback);
};

class DefaultConditionFactory {
public:
    // At least 10 s since the last interstitial closed and since the last rewarded payout.
    static ConditionPtr CreateDefaultConditionToShowInterstitalAds();
};

}  // namespace VedazEvarav::Conditions
