/*
 * Gives each kind of ad condition a creation function that returns it as a shared ConditionPtr, so
 * one condition can sit in several combinations. The creation functions evaluate nothing; they
 * only store the threshold, callback or child conditions for later. The float overloads turn
 * seconds into an EngineTimeSpan and forward to the span overloads, which do the construction. The
 * default interstitial rule is put together from the same functions.
 */
#include "game/framework/ads/conditions/condition_factory.h"

namespace VedazEvarav::Conditions {

ConditionPtr ConditionFactory::Satisfied() { return std::make_shared<SatisfiedCondition>(); }
ConditionPtr ConditionFactory::NonSatisfied() { return std::make_shared<NonSatisfiedCondition>(); }
ConditionPtr ConditionFactory::All(std::vector<ConditionPtr> conditions) { return std::make_shared<AllCondition>(std::move(conditions)); }
ConditionPtr ConditionFactory::Any(std::vector<ConditionPtr> conditions) { return std::make_shared<AnyCondition>(std::move(conditions)); }
ConditionPtr ConditionFactory::Not(ConditionPtr condition) { return std::make_shared<NotCondition>(std::move(condition)); }
ConditionPtr ConditionFactory::Probability(float rate) { return std::make_shared<ProbabilityCondition>(rate); }

ConditionPtr ConditionFactory::PlayCountFromInstall(std::int32_t count, CompareOperation compare) {
    return std::make_shared<PlayCountFromInstallCondition>(count, compare);
}
ConditionPtr ConditionFactory::PlayCountFromLastInterstitialAd(std::int32_t count, CompareOperation compare) {
    return std::make_shared<PlayCountFromLastInterstitialAdCondition>(count, compare);
}
ConditionPtr ConditionFactory::PlayCountFromOpen(std::int32_t count, CompareOperation compare) {
    return std::make_shared<PlayCountFromOpenCondition>(count, compare);
}

ConditionPtr ConditionFactory::IntervalFromInstall(EngineTimeSpan span, CompareOperation compare) {
    return std::make_shared<IntervalFromInstallCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromInstall(float seconds, CompareOperation compare) {
    return IntervalFromInstall(EngineTimeSpan::FromSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromLastInterstitialAd(EngineTimeSpan span, CompareOperation compare) {
    return std::make_shared<IntervalFromLastInterstitialAdCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromLastInterstitialAd(float seconds, CompareOperation compare) {
    return IntervalFromLastInterstitialAd(EngineTimeSpan::FromSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromLastRewardAdSuccess(EngineTimeSpan span, CompareOperation compare) {
    return std::make_shared<IntervalFromLastRewardAdSuccessCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromLastRewardAdSuccess(float seconds, CompareOperation compare) {
    return IntervalFromLastRewardAdSuccess(EngineTimeSpan::FromSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromOpen(EngineTimeSpan span, CompareOperation compare) {
    return std::make_shared<IntervalFromOpenCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromOpen(float seconds, CompareOperation compare) {
    return IntervalFromOpen(EngineTimeSpan::FromSeconds(seconds), compare);
}
// Whatever the callback captures by reference or pointer must outlive the returned condition and
// its copies.
ConditionPtr ConditionFactory::Wrapped(std::function<bool()> callback) { return std::make_shared<WrappedCondition>(std::move(callback)); }

ConditionPtr DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds() {
    // Both comparisons are spelled out because the factory's default is LessThanOrEqualTo, which
    // would allow adverts only during the first ten seconds. With an interstitial closed 12 s ago
    // and a reward paid 4 s ago, 12 >= 10 holds but 4 >= 10 does not, so the whole condition
    // fails.
    return ConditionFactory::All({
        ConditionFactory::IntervalFromLastInterstitialAd(10.0f, CompareOperation::GreaterThanOrEqualTo),
        ConditionFactory::IntervalFromLastRewardAdSuccess(10.0f, CompareOperation::GreaterThanOrEqualTo),
    });
}

}  // namespace VedazEvarav::Conditions
