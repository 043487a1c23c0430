/*
 * Pins down how ad conditions decide whether an ad may be shown. The first test runs the
 * comparison helper through a table, the second builds conditions with the factory and combines
 * them, and the third builds conditions directly over a fake source of game statistics. Conditions
 * read their source when asked, not when built, so that test changes the fake between checks and
 * asks the same object again. Elapsed times are optional, and an empty one means the event has not
 * happened yet.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/framework/ads/conditions/calculator.h"
#include "game/framework/ads/conditions/condition_factory.h"

namespace {

using namespace VedazEvarav::Conditions;

TEST(Calculator, ComparesEachOperationAndAnUnknownOneHolds) {
    struct Case {
        CompareOperation op;
        bool less, equal, greater;  // 1 op 2, 2 op 2, 3 op 2
        const char* mark;
        const char* shortText;
    };
    // Each row gives the results for a left side below, equal to and above 2. For ">=" these are 1
    // >= 2 false, 2 >= 2 true and 3 >= 2 true.
    const Case cases[] = {
        {CompareOperation::Equal, false, true, false, "==", "EQ"},
        {CompareOperation::NotEqual, true, false, true, "!=", "NOT"},
        {CompareOperation::Greater, false, false, true, ">", "GT"},
        {CompareOperation::Less, true, false, false, "<", "LT"},
        {CompareOperation::GreaterThanOrEqualTo, false, true, true, ">=", "GTE"},
        {CompareOperation::LessThanOrEqualTo, true, true, false, "<=", "LTE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        EXPECT_EQ(Calculator::Calculate(1, c.op, 2), c.less);
        EXPECT_EQ(Calculator::Calculate(2, c.op, 2), c.equal);
        EXPECT_EQ(Calculator::Calculate(3, c.op, 2), c.greater);
        // The float overload shares the "greater" column because 3.5 also lies above 2.
        EXPECT_EQ(Calculator::Calculate(3.5f, c.op, 2.0f), c.greater);
        EXPECT_EQ(Calculator::ToMarkString(c.op), c.mark);
        EXPECT_EQ(Calculator::ToShortString(c.op), c.shortText);
        // "Never" is longer than any span, and never equal to one.
        EXPECT_EQ(Calculator::CalculateElapsed(std::nullopt, c.op, 100), c.greater);
    }
    engine::Log::SetEchoToStderr(false);
    // The capture has to be emptied here, or front() below could return a line logged earlier
    // instead of the one about the unknown operation.
    engine::Log::ClearCapture();
    // The cast keeps the number 9, which matches none of the table's operations. The comparison
    // then holds, its mark is empty, and the number turns up in the log text.
    const auto unknown = static_cast<CompareOperation>(9);
    EXPECT_TRUE(Calculator::Calculate(1, unknown, 2));
    EXPECT_EQ(Calculator::ToMarkString(unknown), "");
    ASSERT_FALSE(engine::Log::Captured().empty());
    EXPECT_EQ(engine::Log::Captured().front().text, "unexpected operation type 9");
    EXPECT_TRUE(Calculator::Calculate(true, BooleanOperation::Xor, false));
    EXPECT_FALSE(Calculator::Calculate(true, BooleanOperation::Xor, true));
}

// All stops at the first false, Any at the first true; of nothing, All holds and Any does not.
TEST(Conditions, AllAndAnyShortCutInOrder) {
    // Holds the probe ids in the order they were asked, so a test sees which conditions ran as
    // well as the final answer.
    std::vector<int> asked;
    auto probe = [&](int id, bool answer) {
        // The list is captured by reference because the test reads it afterwards. The id and the
        // answer are copied, since they are gone once probe returns and the condition runs later.
        return ConditionFactory::Wrapped([&asked, id, answer] {
            asked.push_back(id);
            return answer;
        });
    };
    EXPECT_FALSE(ConditionFactory::All({probe(1, true), probe(2, false), probe(3, true)})->IsSatisfied());
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    asked.clear();
    // The null entry is skipped: it neither satisfies Any nor ends the search, so probe 2 is still
    // reached and probe 3 is not.
    EXPECT_TRUE(ConditionFactory::Any({probe(1, false), nullptr, probe(2, true), probe(3, false)})->IsSatisfied());
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_TRUE(ConditionFactory::All({})->IsSatisfied());
    EXPECT_FALSE(ConditionFactory::Any({})->IsSatisfied());
    EXPECT_TRUE(ConditionFactory::Not(ConditionFactory::NonSatisfied())->IsSatisfied());
    EXPECT_EQ(ConditionFactory::All({ConditionFactory::PlayCountFromInstall(3, CompareOperation::Greater)})->ToString(),
              "[AllCondition([CountCondition>3])]");
}

// Fake statistics with fields the test sets directly. Conditions hold a pointer to it, so it must
// outlive them.
class CountingSources final : public ConditionSources {
public:
    std::int32_t TotalGames() const override { return games; }
    std::int32_t GamesSinceOpen() const override { return games; }
    std::optional<std::int64_t> TicksSinceInstall() const override { return std::nullopt; }
    std::optional<std::int64_t> TicksSinceLastInterstitial() const override { return sinceInterstitial; }
    std::optional<std::int64_t> TicksSinceLastRewardSuccess() const override { return std::nullopt; }
    std::int32_t TotalGamesOnLastInterstitial() const override { return 0; }
    double GameTimeSinceStart() const override { return 0; }
    float NextRandom01() override {
        // Counting the draws lets a test tell an answer reached without randomness from one that
        // used it.
        ++draws;
        return 0.999f;
    }
    int games = 0;
    int draws = 0;
    std::optional<std::int64_t> sinceInterstitial;
};

TEST(Conditions, ProbabilityAndThresholdsReadTheirSources) {
    CountingSources sources;
    EXPECT_FALSE(ProbabilityCondition(0.0f, &sources).IsSatisfied());
    // A rate of 0 is refused without drawing, so it uses up no random number.
    EXPECT_EQ(sources.draws, 0);
    EXPECT_TRUE(ProbabilityCondition(1.5f, &sources).IsSatisfied());
    // A rate above 1 is clamped, so 1.5 is stored as 1.0.
    EXPECT_FLOAT_EQ(ProbabilityCondition(1.5f, &sources).Rate(), 1.0f);

    PlayCountFromInstallCondition games(3, CompareOperation::Greater, &sources);
    sources.games = 3;
    // Greater is strict: 3 games do not pass a threshold of 3, and the fourth does.
    EXPECT_FALSE(games.IsSatisfied());
    sources.games = 4;
    EXPECT_TRUE(games.IsSatisfied());

    IntervalFromLastInterstitialAdCondition interval(VedazEvarav::EngineTimeSpan::FromSeconds(10), CompareOperation::Greater, &sources);
    EXPECT_TRUE(interval.IsSatisfied());  // no interstitial yet
    // A tick is 100 ns, so 10 s is 10 * 10,000,000 ticks. At that exact value the strict
    // comparison fails, and one tick more satisfies it.
    sources.sinceInterstitial = 100'000'000;  // exactly 10 s
    EXPECT_FALSE(interval.IsSatisfied());
    sources.sinceInterstitial = 100'000'001;
    EXPECT_TRUE(interval.IsSatisfied());
}

}  // namespace
