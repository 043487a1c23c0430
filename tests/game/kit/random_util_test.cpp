/*
 * Tests random choices both by their statistics and by exact cases. Seeded sources make the runs
 * repeatable, so the tolerances cannot fail by chance from one run to the next. The weighted
 * choice is tested in two layers: the pure walk from a drawn number to an index, then the full
 * draw that feeds it.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/random_source.h"
#include "game/kit/random_util.h"

namespace {

using QuillonUtilities::RandomUtil;

TEST(RandomUtilTest, BoolDrawIsAPercentage) {
    engine::RandomSource random(7);
    int never = 0, always = 0, some = 0;
    for (int i = 0; i < 10000; ++i) {
        never += RandomUtil::GetRandomBool(random, 0);
        always += RandomUtil::GetRandomBool(random, 100);
        some += RandomUtil::GetRandomBool(random, 30);
    }
    EXPECT_EQ(never, 0);
    EXPECT_EQ(always, 10000);
    // The standard deviation is about 46, so 200 is a little over four of them.
    EXPECT_NEAR(some, 3000, 200);
}

struct Draw {
    std::vector<int> weights;
    long long r;
    int index;
};

// Draws count from 1 up to the total weight. With weights 1, 0, 3, draw 1 gives index 0 and draws
// 2 to 4 give index 2, so the zero weight has no draw of its own. A draw past the total, such as 5
// for weights 2 and 2, gives -1.
TEST(RandomUtilTest, WeightedWalkPicksTheIndexForEachDraw) {
    const Draw draws[] = {
        {{1, 0, 3}, 1, 0}, {{1, 0, 3}, 2, 2}, {{1, 0, 3}, 3, 2}, {{1, 0, 3}, 4, 2},
        {{0, 5}, 1, 1},    {{0, 5}, 5, 1},    {{0, 0}, 1, -1},   {{2, 2}, 5, -1},
    };
    for (const Draw& d : draws) EXPECT_EQ(RandomUtil::IndexForWeightDraw(d.weights, d.r), d.index) << "r " << d.r;
}

TEST(RandomUtilTest, WeightedDrawFollowsTheWeightsAndNeverPicksAZero) {
    engine::RandomSource random(11);
    const std::array<int, 3> weights = {1, 0, 3};
    std::array<int, 3> counts{};
    for (int i = 0; i < 8000; ++i) {
        const int index = RandomUtil::GetRandomIndexWithWeight(random, weights);
        // Must stop the test: -1 cast to an unsigned index would write far outside the array.
        ASSERT_GE(index, 0);
        ++counts[static_cast<std::size_t>(index)];
    }
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0], 2000, 200);
    EXPECT_NEAR(counts[2], 6000, 200);
}

// Weights that add up to nothing positive give -1 without a draw; a negative total used to ask
// for a reversed range, and then pick the first index.
TEST(RandomUtilTest, NothingToChooseGivesMinusOneAndLeavesTheSequenceAlone) {
    const std::vector<std::vector<int>> cases = {{}, {0, 0}, {2, -5}};
    for (const auto& weights : cases) {
        engine::RandomSource random(3), twin(3);
        EXPECT_EQ(RandomUtil::GetRandomIndexWithWeight(random, weights), -1);
        // Both sources have the same seed, so their next numbers match only if the call above
        // consumed none.
        EXPECT_EQ(random.NextU32(), twin.NextU32());
    }
}

}  // namespace
