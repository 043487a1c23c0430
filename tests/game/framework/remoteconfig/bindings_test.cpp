// Members of scene components bound to remote keys: their values become in-app defaults and are
// overwritten on every activation.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/framework/remoteconfig/file_remote_config_source.h"
#include "remote_config_run.h"

namespace wattway_test {
namespace {

// Both bases are needed: Component to be attached to an object, RemoteConfigurable to be found by
// the scan. The initial values of the members serve as the in-app defaults.
class Tuned : public engine::Component, public rc::RemoteConfigurable {
public:
    bool enabled = true;
    float interval = 1.5f;
    int count = 3;
    std::int64_t big = 10;
    std::string label = "plain";

    // The list takes the members themselves, so activation can write into them later. There is one
    // key for each type of member tried here.
    void DescribeRemoteConfigValues(rc::RemoteConfigValueList& values) override {
        values.Value("tuned_enabled", enabled);
        values.Value("tuned_interval", interval);
        values.Value("tuned_count", count);
        values.Value("tuned_big", big);
        values.Value("tuned_label", label);
    }
};

class Doomed : public engine::Component, public rc::RemoteConfigurable {
public:
    int count = 3;
    void DescribeRemoteConfigValues(rc::RemoteConfigValueList& values) override { values.Value("doomed_count", count); }
};

// Has a member but does not describe any values, so the scan passes over it.
class Untuned : public engine::Component {
public:
    int count = 3;
};

TEST(RemoteConfigBindings, MembersBecomeDefaultsAndFollowActivation) {
    TempFolder folder;
    RemoteConfigRun run;
    // Registration works on the current scene, so this one must be made active first.
    run.scene.MakeActive();
    Tuned& tuned = run.scene.CreateObject("root").AddComponent<Tuned>();
    run.scene.CreateObject("parent").AddComponent<Untuned>();
    // Only components on root objects are scanned.
    Tuned& child = run.scene.CreateObject("child", &run.scene.CreateObject("holder")).AddComponent<Tuned>();
    // 99 differs from the default and from the remote 8, so the last check would show a write to
    // this child.
    child.count = 99;

    run.manager.RegisterRemoteConfigValuesInCurrentScene();
    // The five keys are those of the root's Tuned. The Untuned component and the child add none.
    EXPECT_EQ(run.manager.Bindings().size(), 5u);
    // Defaults can be read before any source is connected. The fallbacks 0 and "" would show if
    // they were not registered.
    EXPECT_EQ(run.manager.GetInt("tuned_count", 0), 3);
    EXPECT_EQ(run.manager.GetString("tuned_label", ""), "plain");
    EXPECT_EQ(run.manager.Bindings().at("tuned_interval")->ToString(), "RemoteConfigBinding(Name:tuned_interval, DefaultValue:1.5)");

    run.Connect(std::make_unique<rc::FileRemoteConfigSource>(
        run.scene, folder.Write("v.json", R"({"tuned_enabled": false, "tuned_interval": 0.25, "tuned_count": 8, "tuned_label": "remote"})")));
    ABOutcome outcome;
    Listen(run, outcome);
    run.manager.FetchAsyncAndActivateForABTest(true);
    run.Step(3);
    ASSERT_EQ(outcome.error, rc::Error::None);
    EXPECT_FALSE(tuned.enabled);
    EXPECT_FLOAT_EQ(tuned.interval, 0.25f);
    EXPECT_EQ(tuned.count, 8);
    EXPECT_EQ(tuned.big, 10);  // not remote: its own default
    EXPECT_EQ(tuned.label, "remote");
    EXPECT_EQ(child.count, 99);
}

TEST(RemoteConfigBindings, AValueTooBigForItsMemberOrAGoneComponentChangesNothing) {
    TempFolder folder;
    RemoteConfigRun run;
    run.scene.MakeActive();
    engine::GameObject& object = run.scene.CreateObject("root");
    Tuned& tuned = object.AddComponent<Tuned>();
    engine::GameObject& doomedObject = run.scene.CreateObject("doomed");
    doomedObject.AddComponent<Doomed>();
    run.manager.RegisterRemoteConfigValuesInCurrentScene();
    // The component goes after its key was registered, so activation meets a binding whose member
    // no longer exists and must not write through it.
    run.scene.DestroyImmediate(doomedObject);

    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, so a count still at 3 shows that
    // nothing was written.
    run.Connect(std::make_unique<rc::FileRemoteConfigSource>(run.scene, folder.Write("v.json", R"({"tuned_count": 4294967297, "doomed_count": 5})")));
    bool activated = false;
    run.manager.FetchAsyncAndActivateFetched([&](bool ok) { activated = ok; });
    run.Step(3);
    // One value that cannot be stored does not make the activation fail.
    EXPECT_TRUE(activated);
    EXPECT_EQ(tuned.count, 3);
    // The single warning is for tuned_count. The vanished component is passed over without this
    // message.
    EXPECT_EQ(CountLog("does not fit its member"), 1);
}

}  // namespace
}  // namespace wattway_test
