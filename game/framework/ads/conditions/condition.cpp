/*
 * Evaluates ad conditions and writes them as bracketed text. Groups ask their children, which read
 * live values from their sources on each call and leave threshold comparisons to Calculator.
 * ToString walks the same tree, so a nested rule reads as one line.
 */
#include "game/framework/ads/conditions/condition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VedazEvarav::Conditions {
namespace {

// Dropping null children here lets the loops and Joined dereference without a check; a group given
// only nulls behaves as an empty one.
std::vector<ConditionPtr> WithoutMissing(std::vector<ConditionPtr> conditions) {
    std::erase(conditions, nullptr);
    return conditions;
}

std::string Joined(const std::vector<ConditionPtr>& conditions) {
    std::string out;
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (i > 0) out += ",";
        out += conditions[i]->ToString();
    }
    return out;
}

}  // namespace

AllCondition::AllCondition(std::vector<ConditionPtr> conditions) : conditions_(WithoutMissing(std::move(conditions))) {}

bool AllCondition::IsSatisfied() {
    for (const ConditionPtr& c : conditions_) {
        // Later children are not asked, so a ProbabilityCondition placed after a false one makes
        // no draw.
        if (!c->IsSatisfied()) return false;
    }
    return true;
}

std::string AllCondition::ToString() const { return "[" + Name() + "(" + Joined(conditions_) + ")]"; }

AnyCondition::AnyCondition(std::vector<ConditionPtr> conditions) : conditions_(WithoutMissing(std::move(conditions))) {}

bool AnyCondition::IsSatisfied() {
    for (const ConditionPtr& c : conditions_) {
        if (c->IsSatisfied()) return true;
    }
    return false;
}

std::string AnyCondition::ToString() const { return "[" + Name() + "(" + Joined(conditions_) + ")]"; }

std::string NotCondition::ToString() const { return "[" + Name() + (condition_ ? condition_->ToString() : "") + "]"; }

// NaN is replaced first because clamp would hand it back unchanged; a rate of 1.5 becomes 1.
ProbabilityCondition::ProbabilityCondition(float rate, ConditionSources* sources)
    : Condition(sources), rate_(std::isnan(rate) ? 0.0f : std::clamp(rate, 0.0f, 1.0f)) {}

bool ProbabilityCondition::IsSatisfied() {
    // A draw of exactly 0 would pass the <= below, so a zero rate has to leave first.
    if (rate_ <= 0.0f) return false;
    return Sources().NextRandom01() <= rate_;
}

std::string ProbabilityCondition::ToString() const {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%g", static_cast<double>(rate_));
    return "[" + Name() + rate + "]";
}

std::string CountCondition::ToString() const {
    // The qualified call uses this class's own name, so a PlayCountFromOpenCondition for more than
    // 3 prints "[CountCondition>3]".
    return "[" + CountCondition::Name() + Calculator::ToMarkString(compare_) + std::to_string(count_) + "]";
}

std::string IntervalCondition::ToString() const {
    return "[" + IntervalCondition::Name() + Calculator::ToMarkString(compare_) + span_.ToString() + "]";
}

bool IntervalFromInstallCondition::IsSatisfied() { return CompareElapsed(Sources().TicksSinceInstall()); }

bool IntervalFromOpenCondition::IsSatisfied() {
    const double seconds = Sources().GameTimeSinceStart();
    // Compared as float seconds rather than ticks; unlike the other intervals, this one has no
    // "never happened" case.
    return Calculator::Calculate(static_cast<float>(seconds), Compare(), Span().ToTotalSeconds());
}

}  // namespace VedazEvarav::Conditions
