/*
 * Runs small jobs in child processes and checks what comes back to the parent: each result in its
 * job's place, an empty one where a child failed, and a slot count held between one and the cap.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/child_runs.h"

namespace {

TEST(ChildRuns, ResultsComeBackInOrderWhateverOrderTheChildrenFinishIn) {
    // The first children take longest, so later ones finish first; more work than slots.
    const auto results = app::RunInChildren(7, 3, [](std::size_t i) {
        ::usleep(static_cast<useconds_t>((7 - i) * 3000));
        // Sizes run from 0 to 120000 bytes. From i = 4, at 80000, they exceed Linux's usual
        // 65536-byte pipe buffer, so such a child can finish only if the parent reads while it
        // runs.
        return std::string(i * 20000, static_cast<char>('a' + i));  // past a pipe's buffer too
    });
    ASSERT_EQ(results.size(), 7u);
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Stops here on an empty result, since the next line dereferences it.
        ASSERT_TRUE(results[i]) << i;
        EXPECT_EQ(*results[i], std::string(i * 20000, static_cast<char>('a' + i)));
    }
}

TEST(ChildRuns, AChildThatDiesOrThrowsGivesNoneAndTheOthersStillCount) {
    const auto results = app::RunInChildren(4, 2, [](std::size_t i) -> std::string {
        if (i == 1) std::_Exit(3);
        if (i == 2) throw std::runtime_error("bad");
        return "ok" + std::to_string(i);
    });
    EXPECT_EQ(results[0], "ok0");
    EXPECT_FALSE(results[1]);
    EXPECT_FALSE(results[2]);
    EXPECT_EQ(results[3], "ok3");
    EXPECT_TRUE(app::RunInChildren(0, 4, [](std::size_t) { return std::string(); }).empty());
}

TEST(ChildRuns, SlotsAreAtLeastOneAndAtMostTheCap) {
    EXPECT_GE(app::ChildRunSlots(8), 1);
    EXPECT_LE(app::ChildRunSlots(8), 8);
    EXPECT_EQ(app::ChildRunSlots(1), 1);
    // Even a cap of 0 gives one slot.
    EXPECT_EQ(app::ChildRunSlots(0), 1);
}

}  // namespace
