/*
 * Checks when the listeners of an observable value are called: once on subscribing, then on each
 * change, first with the old and new value while the old one is still held, then with the new
 * value alone. Setting an equal value calls nobody unless the second argument is true.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/observable_parameter.h"

namespace {

TEST(ObservableParameterTest, SubscribersHearTheCurrentValueAtOnceThenEachChange) {
    ObservableParameter<int> p(4);
    std::vector<std::string> calls;
    p.Subscribe([&](const int& v) { calls.push_back("update " + std::to_string(v)); });
    p.Subscribe([&](const int& a, const int& b) {
        calls.push_back("changed " + std::to_string(a) + "->" + std::to_string(b) + " holding " + std::to_string(p.GetValue()));
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"update 4", "changed 4->4 holding 4"}));
    calls.clear();

    p.SetValue(9);
    // The kind of listener decides the order: the one subscribed first is called last.
    EXPECT_EQ(calls, (std::vector<std::string>{"changed 4->9 holding 4", "update 9"}));
    calls.clear();

    p.SetValue(9);
    EXPECT_TRUE(calls.empty()) << "an equal value does nothing";
    p.SetValue(9, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"changed 9->9 holding 9", "update 9"}));
}

TEST(ObservableParameterTest, StartsWithTheEmptyValue) {
    ObservableParameter<std::string> p;
    EXPECT_EQ(p.GetValue(), "");
    p.Subscribe(ObservableParameter<std::string>::UpdateCallback{});  // an empty callback is ignored
    p.SetValue("x");
    EXPECT_EQ(p.GetValue(), "x");
}

}  // namespace
