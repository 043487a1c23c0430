/*
 * Exercises the event type that carries calls between game objects: adding, raising and removing
 * listeners, and the ways in which a listener's life can end. Listeners are called in the order
 * they were added, and the id returned by Add is the key for removing one. The harder cases change
 * or destroy the event from inside a raise. Others tie a listener to a component or a scope, so
 * that nobody has to remove it by hand. The last test covers the helper that invokes a callback or
 * event which may be absent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/kit/action_extentions.h"
#include "game/kit/game_event.h"
#include "kit_scene.h"

namespace {

using QuillonUtilities::ActionExtentions;
using QuillonUtilities::GameEvent;
using QuillonUtilities::ListenerId;
using QuillonUtilities::ScopedListener;

TEST(GameEventTest, RaisesListenersInTheOrderAddedWithTheirArguments) {
    GameEvent<int, std::string> event;
    std::vector<std::string> heard;
    const ListenerId a = event.Add([&](int n, const std::string& s) { heard.push_back("a" + std::to_string(n) + s); });
    const ListenerId b = event.Add([&](int n, const std::string& s) { heard.push_back("b" + std::to_string(n) + s); });
    // Zero is kept as the id for "not added", so a real listener must never get it.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    event.Raise(1, "x");
    EXPECT_TRUE(event.Remove(a));
    EXPECT_FALSE(event.Remove(a));
    event.Raise(2, "y");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1x", "b1x", "b2y"}));
}

TEST(GameEventTest, AnEmptyListenerIsNotAdded) {
    GameEvent<> event;
    EXPECT_EQ(event.Add(std::function<void()>{}), 0u);
    EXPECT_EQ(event.Count(), 0u);
    event.Raise();  // nothing to call, nothing to crash
}

// A raise skips listeners removed while it runs, even those whose turn had not come, and leaves
// new ones for the next raise.
TEST(GameEventTest, ChangesDuringARaise) {
    GameEvent<> event;
    std::vector<std::string> heard;
    // Declared before the lambdas, which read the ids by reference when they run, after Add has
    // filled them in.
    ListenerId self = 0, later = 0;
    self = event.Add([&] {
        heard.push_back("self");
        event.Remove(self);
    });
    event.Add([&] {
        heard.push_back("remover");
        event.Remove(later);
        event.Add([&] { heard.push_back("added"); });
    });
    later = event.Add([&] { heard.push_back("later"); });
    event.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "remover"})) << "removed ones are not called, added ones wait";
    heard.clear();
    event.Raise();
    // The remover adds a second "added" listener during this raise too, but only the one from the
    // first raise is heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"remover", "added"}));
}

// After the callback returns, Raise may not touch the event's own members, since they are already
// gone.
TEST(GameEventTest, AListenerMayDestroyTheEventItHears) {
    auto event = std::make_unique<GameEvent<>>();
    int calls = 0;
    event->Add([&] {
        ++calls;
        event.reset();
    });
    event->Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event, nullptr);
}

TEST(GameEventTest, AListenerBoundToAComponentIsDroppedWithIt) {
    kit_test::KitScene k;
    GameEvent<float> event;
    int calls = 0;
    event.Add(*k.host, [&](float) { ++calls; });
    event.Raise(1.0f);
    // Destroying the object takes its component along, and the count drops without another raise
    // to trigger the clean-up.
    k.scene.DestroyImmediate(*k.object);
    EXPECT_EQ(event.Count(), 0u);
    event.Raise(2.0f);
    EXPECT_EQ(calls, 1);
}

// The scoped handle must notice that its event is gone. Otherwise leaving the scope, or Reset,
// would reach into freed memory.
TEST(GameEventTest, AScopedListenerLeavesWithItsScopeAndMayOutliveTheEvent) {
    auto event = std::make_unique<GameEvent<bool>>();
    int calls = 0;
    {
        ScopedListener listening = event->Listen([&](bool) { ++calls; });
        event->Raise(true);
    }
    event->Raise(true);
    EXPECT_EQ(calls, 1);
    ScopedListener outliving = event->Listen([&](bool) { ++calls; });
    event.reset();
    outliving.Reset();  // the event is gone: nothing to remove, nothing to crash
    EXPECT_EQ(calls, 1);
}

TEST(GameEventTest, ClearRemovesEveryListener) {
    GameEvent<> event;
    int calls = 0;
    event.Add([&] { ++calls; });
    event.Add([&] { ++calls; });
    event.Clear();
    event.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(ActionExtentionsTest, SafeInvokeSkipsNoneAndCallsTheRest) {
    std::function<void(int, int, int)> none;
    // Calling an empty std::function directly would throw std::bad_function_call.
    ActionExtentions::SafeInvoke(none, 1, 2, 3);
    int sum = 0;
    std::function<void(int, int, int)> add = [&](int a, int b, int c) { sum = a + b + c; };
    ActionExtentions::SafeInvoke(add, 1, 2, 3);
    EXPECT_EQ(sum, 6);

    // The pointer form accepts a null event in the same way.
    GameEvent<int>* noEvent = nullptr;
    ActionExtentions::SafeInvoke(noEvent, 5);
    GameEvent<int> event;
    event.Add([&](int n) { sum = n; });
    ActionExtentions::SafeInvoke(&event, 9);
    EXPECT_EQ(sum, 9);
}

}  // namespace
