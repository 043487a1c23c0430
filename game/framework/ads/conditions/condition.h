#pragma once
// Ad pacing as small condition objects: a live quantity against a threshold, combined with
// all / any / not. A condition holds no state: every IsSatisfied() reads the current values, so one
// that was false becomes true as soon as its quantity passes the threshold.
//
//   auto c = ConditionFactory::All({ConditionFactory::IntervalFromOpen(10, CompareOperation::Greater),
//                                   ConditionFactory::PlayCountFromInstall(3, CompareOperation::Greater)});
//   if (c->IsSatisfied()) ...
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/ads/conditions/calculator.h"
#include "game/framework/ads/conditions/condition_sources.h"
#include "game/kit/engine_time_span.h"

namespace VedazEvarav::Conditions {

class Condition {
public:
    virtual ~Condition() = default;
    virtual bool IsSatisfied() = 0;
    virtual std::string ToString() const { return Name(); }

protected:
    // The sources given at construction; the run's when none.
    explicit Condition(ConditionSources* sources = nullptr) : sources_(sources) {}
    ConditionSources& Sources() const { return sources_ ? *sources_ : RunConditionSources(); }
    virtual std::string Name() const = 0;

private:
    ConditionSources* sources_;
};

using ConditionPtr = std::shared_ptr<Condition>;

class SatisfiedCondition final : public Condition {
public:
    bool IsSatisfied() override { return true; }
    std::string Name() const override { return "SatisfiedCondition"; }
};

class NonSatisfiedCondition final : public Condition {
public:
    bool IsSatisfied() override { return false; }
    std::string Name() const override { return "NonSatisfiedCondition"; }
};

// Every child, in order, stopping at the first false; none at all holds.
class AllCondition final : public Condition {
public:
    explicit AllCondition(std::vector<ConditionPtr> conditions);
    bool IsSatisfied() override;
    std::string ToString() const override;
    std::string Name() const override { return "AllCondition"; }

private:
    std::vector<ConditionPtr> conditions_;
};

// Some child, in order, stopping at the first true; none at all does not hold.
class AnyCondition final : public Condition {
public:
    explicit AnyCondition(std::vector<ConditionPtr> conditions);
    bool IsSatisfied() override;
    std::string ToString() const override;
    std::string Name() const override { return "AnyCondition"; }

private:
    std::vector<ConditionPtr> conditions_;
};

// A missing child counts as not satisfied, so Not of it holds.
class NotCondition final : public Condition {
public:
    explicit NotCondition(ConditionPtr condition) : condition_(std::move(condition)) {}
    bool IsSatisfied() override { return !(condition_ && condition_->IsSatisfied()); }
    std::string ToString() const override;
    std::string Name() const override { return "NotCondition"; }

private:
    ConditionPtr condition_;
};

// A fresh draw each time; a rate of 0 never holds and draws nothing.
class ProbabilityCondition final : public Condition {
public:
    explicit ProbabilityCondition(float rate, ConditionSources* sources = nullptr);
    bool IsSatisfied() override;
    std::string ToString() const override;
    std::string Name() const override { return "ProbabilityCondition"; }
    float Rate() const { return rate_; }

private:
    float rate_;
};

// A missing callback does not hold.
class WrappedCondition final : public Condition {
public:
    explicit WrappedCondition(std::function<bool()> func) : func_(std::move(func)) {}
    bool IsSatisfied() override { return func_ && func_(); }
    std::string Name() const override { return "WrappedCondition"; }

private:
    std::function<bool()> func_;
};

class CountCondition : public Condition {
public:
    std::string ToString() const override;
    std::string Name() const override { return "CountCondition"; }

protected:
    CountCondition(std::int32_t count, CompareOperation compare, ConditionSources* sources)
        : Condition(sources), count_(count), compare_(compare) {}
    bool Compare(std::int32_t value) const { return Calculator::Calculate(value, compare_, count_); }

private:
    std::int32_t count_;
    CompareOperation compare_;
};

class PlayCountFromInstallCondition final : public CountCondition {
public:
    PlayCountFromInstallCondition(std::int32_t count, CompareOperation compare, ConditionSources* sources = nullptr)
        : CountCondition(count, compare, sources) {}
    bool IsSatisfied() override { return Compare(Sources().TotalGames()); }
};

class PlayCountFromLastInterstitialAdCondition final : public CountCondition {
public:
    PlayCountFromLastInterstitialAdCondition(std::int32_t count, CompareOperation compare, ConditionSources* sources = nullptr)
        : CountCondition(count, compare, sources) {}
    bool IsSatisfied() override { return Compare(Sources().TotalGames() - Sources().TotalGamesOnLastInterstitial()); }
};

class PlayCountFromOpenCondition final : public CountCondition {
public:
    PlayCountFromOpenCondition(std::int32_t count, CompareOperation compare, ConditionSources* sources = nullptr)
        : CountCondition(count, compare, sources) {}
    bool IsSatisfied() override { return Compare(Sources().GamesSinceOpen()); }
};

class IntervalCondition : public Condition {
public:
    std::string ToString() const override;
    std::string Name() const override { return "IntervalCondition"; }

protected:
    IntervalCondition(EngineTimeSpan span, CompareOperation compare, ConditionSources* sources)
        : Condition(sources), span_(span), compare_(compare) {}
    bool CompareElapsed(std::optional<std::int64_t> ticks) const { return Calculator::CalculateElapsed(ticks, compare_, span_.ToTicks()); }
    const EngineTimeSpan& Span() const { return span_; }
    CompareOperation Compare() const { return compare_; }

private:
    EngineTimeSpan span_;
    CompareOperation compare_;
};

class IntervalFromInstallCondition final : public IntervalCondition {
public:
    IntervalFromInstallCondition(EngineTimeSpan span, CompareOperation compare, ConditionSources* sources = nullptr)
        : IntervalCondition(span, compare, sources) {}
    bool IsSatisfied() override;
};

class IntervalFromLastInterstitialAdCondition final : public IntervalCondition {
public:
    IntervalFromLastInterstitialAdCondition(EngineTimeSpan span, CompareOperation compare, ConditionSources* sources = nullptr)
        : IntervalCondition(span, compare, sources) {}
    bool IsSatisfied() override { return CompareElapsed(Sources().TicksSinceLastInterstitial()); }
};

class IntervalFromLastRewardAdSuccessCondition final : public IntervalCondition {
public:
    IntervalFromLastRewardAdSuccessCondition(EngineTimeSpan span, CompareOperation compare, ConditionSources* sources = nullptr)
        : IntervalCondition(span, compare, sources) {}
    bool IsSatisfied() override { return CompareElapsed(Sources().TicksSinceLastRewardSuccess()); }
};

// Scaled game time: it runs slower while the game is slowed and stands while time is stopped.
class IntervalFromOpenCondition final : public IntervalCondition {
public:
    IntervalFromOpenCondition(EngineTimeSpan span, CompareOperation compare, ConditionSources* sources = nullptr)
        : IntervalCondition(span, compare, sources) {}
    bool IsSatisfied() override;
};

}  // namespace VedazEvarav::Conditions
