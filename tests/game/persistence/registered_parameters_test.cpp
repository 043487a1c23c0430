/*
 * Checks parameters bound to one key of the installed preference store. A parameter reads its key
 * when it is made and answers from memory afterwards; a change goes first to memory, then to the
 * listeners, then to the store, while an equal value does nothing. The fixture installs a store of
 * its own for each test, and a nested installation takes its place until its scope ends. The last
 * test covers the listener list by itself, including listeners that add and remove others while it
 * runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/preference_store.h"
#include "game/persistence/my_player_prefs.h"
#include "game/persistence/registered_parameters.h"

namespace {

using engine::PreferenceStore;

class RegisteredParameterTest : public ::testing::Test {
protected:
    PreferenceStore store_;
    // Must stay below store_: members are destroyed in reverse order, so the installation ends
    // before the store it refers to.
    PreferenceStore::Installation installation_{store_};
};

// What a new parameter reads from what the store holds.
struct ReadCase {
    const char* label;
    std::function<void(PreferenceStore&)> stored;
    std::function<std::string()> read;  // makes the parameter on key "k", prints its value
    std::string expected;
};

// Returns a function instead of a value, because the parameter reads the store when it is made and
// the case has to fill the store first. D is separate from P so that a plain int can serve as the
// default of a long parameter.
template <class P, class D>
std::function<std::string()> Read(D defaultValue) {
    return [defaultValue] {
        P p("k", defaultValue);
        // PrintToString would put quotes around a string, so the value is returned as it is.
        if constexpr (std::is_same_v<P, RegisterStringParameter>) {
            return p.GetValue();
        } else {
            return ::testing::PrintToString(p.GetValue());
        }
    };
}

void Nothing(PreferenceStore&) {}

TEST_F(RegisteredParameterTest, ANewParameterReadsTheStoreOrItsDefault) {
    // An entry of the wrong type gives the default, but an entry of the right type with unusable
    // contents does not. A bool is true only for 1, so 2 and -1 read as false even where the
    // default is true. A long is kept as text, and text that is no number or does not fit gives 0:
    // 9223372036854775807 is the largest 64-bit value and still reads, one more gives 0.
    const ReadCase cases[] = {
        {"int absent", Nothing, Read<RegisterIntParameter>(7), "7"},
        {"int stored", [](PreferenceStore& s) { s.SetInt("k", 5); }, Read<RegisterIntParameter>(7), "5"},
        {"int key holding a float", [](PreferenceStore& s) { s.SetFloat("k", 2.5f); }, Read<RegisterIntParameter>(7), "7"},
        {"float absent", Nothing, Read<RegisterFloatParameter>(0.5f), "0.5"},
        {"float stored", [](PreferenceStore& s) { s.SetFloat("k", -1.25f); }, Read<RegisterFloatParameter>(0.5f), "-1.25"},
        {"bool absent, default true", Nothing, Read<RegisterBoolParameter>(true), "true"},
        {"bool absent, default false", Nothing, Read<RegisterBoolParameter>(false), "false"},
        {"bool holding 1", [](PreferenceStore& s) { s.SetInt("k", 1); }, Read<RegisterBoolParameter>(false), "true"},
        {"bool holding 0", [](PreferenceStore& s) { s.SetInt("k", 0); }, Read<RegisterBoolParameter>(true), "false"},
        {"bool holding 2", [](PreferenceStore& s) { s.SetInt("k", 2); }, Read<RegisterBoolParameter>(true), "false"},
        {"bool holding -1", [](PreferenceStore& s) { s.SetInt("k", -1); }, Read<RegisterBoolParameter>(true), "false"},
        {"long absent, default -3", Nothing, Read<RegisterLongParameter>(-3), "-3"},
        {"long holding abc", [](PreferenceStore& s) { s.SetString("k", "abc"); }, Read<RegisterLongParameter>(5), "0"},
        {"long holding empty text", [](PreferenceStore& s) { s.SetString("k", ""); }, Read<RegisterLongParameter>(5), "0"},
        {"long holding 12abc", [](PreferenceStore& s) { s.SetString("k", "12abc"); }, Read<RegisterLongParameter>(5), "0"},
        {"long holding the largest", [](PreferenceStore& s) { s.SetString("k", "9223372036854775807"); },
         Read<RegisterLongParameter>(5), "9223372036854775807"},
        {"long holding one past the largest", [](PreferenceStore& s) { s.SetString("k", "9223372036854775808"); },
         Read<RegisterLongParameter>(5), "0"},
        {"long holding the smallest", [](PreferenceStore& s) { s.SetString("k", "-9223372036854775808"); },
         Read<RegisterLongParameter>(5), "-9223372036854775808"},
        {"long with sign and blanks", [](PreferenceStore& s) { s.SetString("k", " +42 "); }, Read<RegisterLongParameter>(5), "42"},
        {"long key holding an int", [](PreferenceStore& s) { s.SetInt("k", 9); }, Read<RegisterLongParameter>(5), "5"},
        {"string absent", Nothing, Read<RegisterStringParameter>(std::string("dflt")), "dflt"},
        {"string stored empty", [](PreferenceStore& s) { s.SetString("k", ""); }, Read<RegisterStringParameter>(std::string("dflt")), ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Empties the store for the next case; the flush after filling it clears the dirty mark,
        // so a mark found later would come from the parameter.
        store_.DeleteAll();
        c.stored(store_);
        store_.Flush();
        // Taken before the read, as making the parameter is the step that must not add the key.
        bool hadKey = store_.Has("k");
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(store_.Has("k"), hadKey) << "a new parameter writes nothing";
        EXPECT_FALSE(store_.IsDirty()) << "a new parameter writes nothing";
    }
}

TEST_F(RegisteredParameterTest, AChangeSetsTheValueRaisesTheEventThenWritesTheStore) {
    RegisterIntParameter coins("CoinNum", 0);
    std::vector<std::string> seen;
    // Reads both sides during the event: memory already holds 5, while the store still lacks the
    // key and answers with the -1 given here.
    coins.OnValueChanged.Add([&](int v) {
        seen.push_back("first " + std::to_string(v) + " value " + std::to_string(coins.GetValue()) + " store " +
                       std::to_string(MyPlayerPrefs::LoadInt("CoinNum", -1)));
    });
    coins.OnValueChanged.Add([&](int v) { seen.push_back("second " + std::to_string(v)); });
    coins.SetValue(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 5 value 5 store -1", "second 5"}));
    EXPECT_EQ(store_.GetInt("CoinNum", -1), 5);
}

TEST_F(RegisteredParameterTest, TheSameValueRaisesNothingAndWritesNothing) {
    RegisterIntParameter i("i", 3);
    RegisterFloatParameter f("f", 1.5f);
    RegisterBoolParameter b("b", true);
    RegisterLongParameter l("l", 4);
    RegisterStringParameter s("s", "x");
    int events = 0;
    i.OnValueChanged.Add([&](int) { ++events; });
    f.OnValueChanged.Add([&](float) { ++events; });
    b.OnValueChanged.Add([&](bool) { ++events; });
    l.OnValueChanged.Add([&](std::int64_t) { ++events; });
    s.OnValueChanged.Add([&](const std::string&) { ++events; });
    // Each value equals the default the parameter started with. Since the store is left alone too,
    // a default that was never changed does not appear in it.
    i.SetValue(3);
    f.SetValue(1.5f);
    b.SetValue(true);
    l.SetValue(4);
    s.SetValue("x");
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(store_.Has("i") || store_.Has("f") || store_.Has("b") || store_.Has("l") || store_.Has("s"));
}

TEST_F(RegisteredParameterTest, SettingNaNAlwaysWrites) {
    // NaN is unequal to itself, so a comparison with the held value never finds it the same and
    // each set goes through.
    RegisterFloatParameter time("ClearTime", 0.0f);
    int events = 0;
    time.OnValueChanged.Add([&](float v) {
        EXPECT_TRUE(std::isnan(v));
        ++events;
    });
    time.SetValue(std::numeric_limits<float>::quiet_NaN());
    // Puts another value in place, so the NaN found at the end proves that the second set wrote
    // again.
    store_.SetFloat("ClearTime", 8.0f);  // written behind the parameter's back
    time.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(std::isnan(store_.GetFloat("ClearTime")));
}

TEST_F(RegisteredParameterTest, StoredFormsAreTheTypedEntries) {
    RegisterBoolParameter on("on", false);
    RegisterBoolParameter off("off", true);
    RegisterLongParameter big("big", 0);
    RegisterLongParameter negative("negative", 0);
    on.SetValue(true);
    off.SetValue(false);
    // Too large for a 32-bit int entry; longs are stored as decimal text.
    big.SetValue(9000000000LL);
    negative.SetValue(-42);
    EXPECT_EQ(store_.GetInt("on", -1), 1);
    EXPECT_EQ(store_.GetInt("off", -1), 0);
    EXPECT_EQ(store_.GetString("big"), "9000000000");
    EXPECT_EQ(store_.GetString("negative"), "-42");
    // A new parameter on the same key reads the stored form back, which checks the other
    // direction.
    EXPECT_EQ(RegisterLongParameter("big", 0).GetValue(), 9000000000LL);
    EXPECT_TRUE(RegisterBoolParameter("on", false).GetValue());
}

TEST_F(RegisteredParameterTest, TwoParametersOnOneKeyAreIndependentAndTheLastChangeWins) {
    RegisterIntParameter a("StageClearPoint", 0);
    RegisterIntParameter b("StageClearPoint", 0);
    a.SetValue(10);
    // b read the store when it was made and is not told of a's change; only the stored entry is
    // shared.
    EXPECT_EQ(b.GetValue(), 0);
    b.SetValue(20);
    EXPECT_EQ(a.GetValue(), 10);
    EXPECT_EQ(store_.GetInt("StageClearPoint"), 20);
    // a still holds 10 and writes it only when it changes again.
    a.SetValue(10);
    EXPECT_EQ(store_.GetInt("StageClearPoint"), 20);
}

TEST_F(RegisteredParameterTest, AListenerThatChangesTheValueAgainLeavesMemoryAndStoreAlike) {
    RegisterIntParameter level("CurrentLevel", 1);
    // The nested call runs in the middle of the outer one: 0 goes to memory, the listener sets 1,
    // and that call writes 1 to the store. When the outer call resumes it must not write its own
    // 0, or the store would differ from memory.
    level.OnValueChanged.Add([&](int v) {
        if (v < 1) level.SetValue(1);
    });
    level.SetValue(0);
    EXPECT_EQ(level.GetValue(), 1);
    EXPECT_EQ(store_.GetInt("CurrentLevel", -1), 1);
}

TEST_F(RegisteredParameterTest, ParametersMadeFromTheKeyTableUseItsDefaults) {
    // An entry of the key table carries both the key and the default, so no default is given here.
    EXPECT_EQ(RegisterIntParameter(stored_keys::kCurrentLevel).GetValue(), 1);
    EXPECT_TRUE(RegisterBoolParameter(stored_keys::kIsFirstOpenGame).GetValue());
    RegisterIntParameter coins(stored_keys::kCoinNum);
    coins.SetValue(3);
    EXPECT_EQ(store_.GetInt("CoinNum"), 3);
}

TEST_F(RegisteredParameterTest, MyPlayerPrefsReachesTheInstalledStoreWithoutFlushing) {
    PreferenceStore other;
    {
        // Hides the fixture's store until the end of this block; calls after it reach store_
        // again.
        PreferenceStore::Installation installed(other);
        MyPlayerPrefs::SaveBool("VibrationEnable", false);
        MyPlayerPrefs::SaveString("name", "x");
        // The default is the opposite of the saved value, so false can only come from the store,
        // which holds the bool as the int 0.
        EXPECT_FALSE(MyPlayerPrefs::LoadBool("VibrationEnable", true));
        EXPECT_TRUE(MyPlayerPrefs::LoadBool("absent", true));
        EXPECT_EQ(other.GetInt("VibrationEnable", -1), 0);
        // Saving through MyPlayerPrefs changes the store in memory only and leaves the flush to
        // someone else.
        EXPECT_TRUE(other.IsDirty());
        MyPlayerPrefs::Delete("name");
        EXPECT_FALSE(MyPlayerPrefs::HasKey("name"));
    }
    // The values went to the inner store alone.
    EXPECT_FALSE(store_.Has("VibrationEnable"));
    MyPlayerPrefs::SaveInt("a", 1);
    MyPlayerPrefs::DeleteAll();
    EXPECT_FALSE(store_.Has("a"));
}

TEST(ValueChangedEventTest, ListenersRunInOrderAndMayBeRemovedWhileItRuns) {
    ValueChangedEvent<int> event;
    std::vector<std::string> calls;
    // Declared ahead of its listener so that the first one can capture it by reference; the id is
    // filled in before the event is raised.
    ValueChangedEvent<int>::ListenerId second = 0;
    auto first = event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);
        event.Add([&](int) { calls.push_back("added"); });
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    event.Add([&](int) { calls.push_back("third"); });
    event.Raise(1);
    // The second listener is removed before its turn and is skipped in this same round, while the
    // one added during the round has to wait for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third"}));
    calls.clear();
    // Without this the first listener would run again and add yet another one.
    event.Remove(first);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

}  // namespace
