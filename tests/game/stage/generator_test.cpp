// The stage generator: the pattern choice and its log line, the fallback when no pattern is
// usable, the stage table, the advert stage, and, in the booted game, the level's stage with its
// floor colour, the camera pan to the next stage and a level change during a pan.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/state_report.h"
#include "engine/render/renderer.h"
#include "game/flow/game_boot.h"
#include "game/flow/my_game_manager.h"
#include "game/devices/no_battery_phone.h"
#include "game/devices/phone_skin.h"
#include "game/power/plug.h"
#include "game/economy/background_replica_skin.h"
#include "game/stage/stage_generator.h"
#include "game/root/stage_setup.h"
#include "tests/support/flow_doubles.h"
#include "stage_fixture.h"

namespace {

// Builds a stage with one device, its plug and one outlet. The content is the same for each call,
// so the ID is what tells two such stages apart in the tests.
std::shared_ptr<const StageData> OneProbe(const std::string& id) {
    auto data = std::make_shared<StageData>();
    data->id = id;
    data->objectData = {Device("ProbeDevice", {0, 0, -2}, {2, 0.5, -2})};
    data->socketData = {Socket("WallOutlet", {0, 0, 4})};
    return data;
}

// Puts all stages into one pack and numbers them from zero: Pattern("A", 5) holds A_0 to A_4. With
// a count of 0 the pack is there but empty.
StagePattern Pattern(const std::string& id, int stages) {
    auto pack = std::make_shared<StageDataPack>();
    pack->id = id + "_pack";
    for (int i = 0; i < stages; ++i) pack->Stages.push_back(OneProbe(id + "_" + std::to_string(i)));
    return {id, {pack}};
}

// Runs the generator alone in a scene, without a game manager, so the tests call its methods in
// the order the game's flow would otherwise decide.
class Generator : public StageScene {
protected:
    // The table is the comma-separated text that remaps places to stages; left empty, there is no
    // remapping. The scene's object owns the returned component.
    StageGenerator& Make(std::vector<StagePattern> patterns, std::string table = {}) {
        auto content = std::make_shared<StageContent>();
        content->stagePatterns = std::move(patterns);
        content->StageTable = std::move(table);
        StageGeneratorSetup setup;
        setup.content = content;
        setup.catalog = catalog;
        return scene->CreateObject("Stage").AddComponent<StageGenerator>(setup);
    }
};

TEST_F(Generator, APatternIsChosenByItsExactIdElseTheFirstUsableWithALogLine) {
    // The short pattern stands first on purpose, so that a fallback which simply took the first
    // entry would be noticed.
    StageGenerator& g = Make({Pattern("Short", 3), Pattern("A", 5), Pattern("B", 6)});
    g.SetCurrentStagePatternID("B");
    g.ApplyStagePattern();
    EXPECT_EQ(g.ActivePatternID(), "B");
    EXPECT_EQ(g.TotalStageCount(), 6);
    EXPECT_FALSE(engine::Log::Contains("not found stage pattern"));

    // Only the case differs from the existing "B", so this shows that IDs are compared exactly.
    g.SetCurrentStagePatternID("b");
    g.ApplyStagePattern();
    EXPECT_TRUE(engine::Log::Contains("not found stage pattern b"));
    // The first pattern is too short to repeat: it is skipped, with a line saying so.
    EXPECT_TRUE(engine::Log::Contains("stage pattern Short holds 3 stages, fewer than 5; it is skipped"));
    // A holds exactly five stages, the smallest number that is still usable.
    EXPECT_EQ(g.ActivePatternID(), "A");

    // The line about "b" is still in the capture and would make the next absence check fail.
    engine::Log::ClearCapture();
    // This ID does exist but its pattern is too short. The result is the same fallback to A, yet
    // without the "not found" line.
    g.SetCurrentStagePatternID("Short");
    g.ApplyStagePattern();
    EXPECT_FALSE(engine::Log::Contains("not found stage pattern"));
    EXPECT_EQ(g.ActivePatternID(), "A");
}

TEST_F(Generator, WithNoUsablePatternNothingIsBuiltAndItSaysWhy) {
    StageGenerator& g = Make({Pattern("Short", 3), Pattern("Empty", 0)});
    int started = 0;
    g.Init([&](flow::IStageData&) { ++started; });
    EXPECT_EQ(started, 0);
    EXPECT_EQ(g.CurrentStage(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("no stage pattern holds at least 5 stages; no stage can be built"));
    // Steps the scene once while CurrentStage is null, so per-frame work that relied on a stage
    // would fail here.
    Frames(1);
}

TEST_F(Generator, InitWithoutAnAppliedPatternBuildsTheFallbacksFirstStageOnAFloor) {
    StageGenerator& g = Make({Pattern("A", 5), Pattern("B", 6)});
    flow::IStageData* started = nullptr;
    // No pattern was applied before, so Init has to make the choice itself. With no ID set it
    // takes the first usable pattern, hence A_0.
    g.Init([&](flow::IStageData& stage) { started = &stage; });
    ASSERT_NE(g.CurrentStage(), nullptr);
    EXPECT_EQ(started, g.CurrentStage());
    EXPECT_EQ(g.CurrentStage()->Name(), "A_0");
    EXPECT_EQ(g.CurrentStage()->GetGameObject().Parent(), g.CurrentStageParent());
    // The stage's parent is the generator's first child; the pan test below checks that the next
    // stage's parent takes this place.
    EXPECT_EQ(&g.GetGameObject().Child(0), g.CurrentStageParent());
    ASSERT_NE(g.FloorParent(), nullptr);
    // The stage's own colour (there is no game manager, so no level system).
    auto* floor = g.FloorParent()->GetComponentInChildren<engine::Renderer>();
    ASSERT_TRUE(floor && floor->SharedMaterial());
    EXPECT_EQ(floor->SharedMaterial()->Name(), "Floor Blue");
}

TEST_F(Generator, TheStageTableRemapsPlacesAndAnEntryBeyondTheListIsIgnored) {
    // Places are counted from 1 and table entries from 0. Place 2 reads entry 1, which is 2; place
    // 3 reads entry 2, which is 1. Place 4 reads 40, which six stages cannot satisfy, so it keeps
    // its own index, 3.
    StageGenerator& g = Make({Pattern("A", 6)}, "0,2,1,40");
    g.ApplyStagePattern();
    EXPECT_EQ(g.GetDataIndex(2), 2);
    EXPECT_EQ(g.GetDataIndex(3), 1);
    EXPECT_EQ(g.GetDataIndex(4), 3);  // 40 is beyond the six stages
    EXPECT_EQ(g.GetStageData(g.GetDataIndex(4))->id, "A_3");
    // Six stages have indices 0 to 5, so the first index past the end and a negative one both give
    // null.
    EXPECT_EQ(g.GetStageData(6), nullptr);
    EXPECT_EQ(g.GetStageData(-1), nullptr);
}

TEST_F(Generator, TheAdvertStageStandsInForEveryLevelOnlyWhenItExists) {
    StageGenerator& g = Make({Pattern("A", 5)});
    g.ApplyStagePattern();
    g.isAd = true;
    // The switch is on but adStage is still unset, so the normal first stage is built and the log
    // says why.
    g.Init(nullptr);
    EXPECT_EQ(g.CurrentStage()->Name(), "A_0");
    EXPECT_TRUE(engine::Log::Contains("the advert stage is switched on but missing"));
    g.adStage = OneProbe("advert");
    // Index 3 would otherwise be A_3; the advert stage replaces it whatever the index.
    EXPECT_EQ(g.GetStageData(3)->id, "advert");
    g.Init(nullptr);
    EXPECT_EQ(g.CurrentStage()->Name(), "advert");
}

TEST_F(Generator, ABackgroundSkinChangeRecoloursTheFloorWithTheStagesOwnColour) {
    auto pink = engine::Material::Create({1, 0.5f, 0.5f, 1}, "Test Pink");
    auto first = engine::Material::Create({0.5f, 0.5f, 1, 1}, "Test First");
    // The lambda holds both materials by value, which shares ownership and lets the test compare
    // them by pointer later.
    scene->Templates().Register("TestBackground", [pink, first](engine::GameObject& root) {
        // Pink is second on purpose: a lookup that always took the first entry would give the
        // wrong material. The first entry is also the one expected for an unlisted colour.
        root.AddComponent<BackgroundReplicaSkin>().backgroundInfoList = {{static_cast<int>(FloorColor::Green), first}, {static_cast<int>(FloorColor::Pink), pink}};
    });
    auto stage = std::make_shared<StageData>(*OneProbe("pink"));
    stage->FloorColor = FloorColor::Pink;
    StagePattern pattern = Pattern("A", 5);
    // The pattern exposes its packs as const. Casting that away is valid because Pattern created
    // the pack as a non-const object, and it happens before the generator receives the content.
    std::const_pointer_cast<StageDataPack>(pattern.Packs[0])->Stages[0] = stage;
    StageGenerator& g = Make({pattern});
    g.Init(nullptr);
    // The pointer is kept across the skin change, so the checks below look at the same renderer
    // getting a new material, not at a rebuilt floor.
    auto* floor = g.FloorParent()->GetComponentInChildren<engine::Renderer>();
    EXPECT_EQ(floor->SharedMaterial()->Name(), "Floor Pink");

    g.UpdateBackgroundSkin("TestBackground");
    EXPECT_EQ(floor->SharedMaterial(), pink);
    // A colour the skin does not list takes its first entry.
    EXPECT_EQ(g.BackgroundSkinInfo()->GetMat(FloorColor::Orange), first);
    // A template without a background skin changes nothing.
    g.UpdateBackgroundSkin("Wall");
    EXPECT_TRUE(engine::Log::Contains("the background skin template \"Wall\" has no background skin"));
    // After the failed change the floor keeps the material of the last skin that worked.
    EXPECT_EQ(floor->SharedMaterial(), pink);
}

TEST_F(Generator, ThePhoneSkinGoesOnEveryPhoneAndAgainAfterAChange) {
    // Counts how often a skin template is built, which shows both that the probe device gets none
    // and that a change builds exactly one more.
    int made = 0;
    for (const char* name : {"SkinA", "SkinB"}) {
        scene->Templates().Register(name, [&made](engine::GameObject& root) {
            root.AddComponent<PhoneSkin>();
            ++made;
        });
    }
    // Assembled here and not through Make, because the setup also needs phoneSkinTemplate.
    auto content = std::make_shared<StageContent>();
    StagePattern pattern = Pattern("A", 5);
    auto phones = std::make_shared<StageData>(*OneProbe("phones"));
    // Added after the probe device, so the phone is at index 1 of the stage's objects.
    phones->objectData.push_back(Device("Phone", {3, 0, -2}, {5, 0.5, -2}));
    std::const_pointer_cast<StageDataPack>(pattern.Packs[0])->Stages[0] = phones;
    content->stagePatterns = {pattern};
    std::string current = "SkinA";
    StageGeneratorSetup setup;
    setup.content = content;
    setup.catalog = catalog;
    // A callback, not a fixed name: the generator asks again on an update, so changing the
    // variable and calling UpdatePhoneSkin is enough.
    setup.phoneSkinTemplate = [&current] { return current; };
    StageGenerator& g = scene->CreateObject("Stage").AddComponent<StageGenerator>(setup);
    g.Init(nullptr);
    // Only the phone wears it, not the probe device.
    EXPECT_EQ(made, 1);
    auto* phone = dynamic_cast<NoBatteryPhone*>(g.CurrentStage()->objects()[1].Get());
    ASSERT_NE(phone, nullptr);
    ASSERT_NE(phone->visual.Get(), nullptr);
    EXPECT_EQ(phone->visual->Name(), "SkinA");

    current = "SkinB";
    g.UpdatePhoneSkin();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(phone->visual->Name(), "SkinB");
    // Checked without a frame in between, so the old skin must leave the phone within the update
    // itself.
    EXPECT_EQ(phone->GetGameObject().FindChild("SkinA"), nullptr);
}

// --- in the booted game --------------------------------------------------------------------------

class BootedGenerator : public StageScene {
protected:
    // Boots the game with the real stage content and generator but doubles for other services,
    // then runs a few frames so that the level's stage is there when the test goes on.
    void Boot(int level) {
        scene->AddSystem(std::make_unique<engine::InputSystem>());
        StageLoadResult loaded = LoadStageContent(ContentStages(), *catalog);
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
        auto services = std::make_shared<FlowServices>();
        StageGeneratorSetup setup;
        // Moves the content out of the load result, so the result must not be read for content
        // after this line.
        setup.content = std::make_shared<const StageContent>(std::move(*loaded.content));
        setup.catalog = catalog;
        // The real generator is put into the services before the doubles are filled in. Gen()
        // depends on finding it there: its cast to a reference throws std::bad_cast for another
        // type.
        UseStageGenerator(*services, setup);
        FillWithDoubles(*services);
        AddStageStateSection(report);
        GameBootOptions options;
        options.services = services;
        options.level = level;
        BootGame(*scene, options);
        this->services = services;
        Frames(3);
        ASSERT_NE(MyGameManager::Instance(), nullptr);
    }
    MyGameManager& Manager() { return *MyGameManager::Instance(); }
    StageGenerator& Gen() { return dynamic_cast<StageGenerator&>(*Manager().Stage()->Generator()); }
    engine::GameObject& Rig() { return Manager().CameraController()->GetGameObject(); }
    std::string FloorMaterial() {
        auto* r = Gen().FloorParent()->GetComponentInChildren<engine::Renderer>();
        return r && r->SharedMaterial() ? r->SharedMaterial()->Name() : "";
    }

    // The store is declared before the installation that refers to it. Members are destroyed in
    // reverse order, so the installation ends while the store still exists.
    engine::PreferenceStore store;
    engine::PreferenceStore::Installation installation{store};
    engine::StateReport report;
    std::shared_ptr<FlowServices> services;
};

TEST_F(BootedGenerator, TheLevelsStageIsBuiltWithTheLevelsFloorAndReported) {
    // Level 6 is index 5, since indices count from zero, while the stage's name counts from one:
    // default_06. The floor follows the displayed level, which is 2 for level 6.
    Boot(6);
    EXPECT_EQ(Gen().ActivePatternID(), "Default");
    EXPECT_EQ(Gen().CurrentStageIndex(), 5);
    ASSERT_NE(Gen().CurrentStage(), nullptr);
    EXPECT_EQ(Gen().CurrentStage()->Name(), "default_06");
    EXPECT_EQ(FloorMaterial(), "Floor Pink");  // displayed level 2
    EXPECT_FLOAT_EQ(Manager().CameraController()->distanceZ, Gen().CurrentStage()->Data().CameraDistanceZ);

    const nlohmann::json stage = report.Build()["stage"];
    EXPECT_EQ(stage["id"], "default_06");
    EXPECT_EQ(stage["index"], 5);
    ASSERT_EQ(stage["devices"].size(), 1u);
    EXPECT_EQ(stage["devices"][0]["kind"], "NoBatteryPhone");
    EXPECT_EQ(stage["devices"][0]["powered"], false);
    // A plug outside any socket reports JSON null, which stays distinct from 0, the index of the
    // first socket.
    EXPECT_EQ(stage["plugs"][0]["socket"], nullptr);
    EXPECT_EQ(stage["plugs"][0]["visible"], true);
    ASSERT_EQ(stage["sockets"].size(), 2u);
    EXPECT_EQ(stage["sockets"][0]["kind"], "PlugSocket");
    EXPECT_EQ(stage["sockets"][1]["kind"], "ExtensionPlugSocket");
    EXPECT_EQ(stage["sockets"][1]["charged"], false);
}

TEST_F(BootedGenerator, AStageWithAPlugInASocketStartsWithItsDevicePowered) {
    Boot(5);
    // 30 frames are the half second at 60 frames a second; the three that Boot has already run
    // give a small margin.
    Frames(30);  // a television switches on half a second after power arrives
    const nlohmann::json stage = report.Build()["stage"];
    EXPECT_EQ(stage["id"], "default_05");
    EXPECT_EQ(stage["devices"][0]["powered"], true);
    // The two sides must agree: plug 0 names socket 1 and socket 1 names plug 0, each by its index
    // in the report's own list.
    EXPECT_EQ(stage["plugs"][0]["socket"], 1);
    EXPECT_EQ(stage["sockets"][1]["occupant"], 0);
    EXPECT_EQ(stage["isClear"], false);
}

TEST_F(BootedGenerator, ACoinStageOfTheTestPatternShinesAndIsClearAtOnce) {
    Boot(1);
    Gen().SetCurrentStagePatternID("Test");
    // The pattern has to be applied before the level changes, because ChangeLevel builds from the
    // active pattern: level 4 then gives test_04, not default_04.
    Gen().ApplyStagePattern();
    Manager().ChangeLevel(4);
    Frames(2);
    ASSERT_EQ(Gen().CurrentStage()->Name(), "test_04");
    // The coin stage's own floor takes precedence over the colour that the displayed level would
    // give.
    EXPECT_EQ(FloorMaterial(), "Bonus Stage Floor");
    EXPECT_TRUE(Gen().CurrentStage()->IsClear());
}

TEST_F(BootedGenerator, AfterAClearTheNextStageIsBuiltFurtherOnAndTheCameraPansToIt) {
    Boot(2);
    engine::GameObject* oldRoot = Gen().CurrentStageParent();
    // The raw pointer serves comparisons while the root exists; the handle can still be asked once
    // the root is destroyed.
    engine::Handle<engine::GameObject> oldRootHandle(oldRoot);
    const glm::vec3 rigStart = Rig().GetTransform().Position();
    // A baseline is taken so that requests made during the boot do not count towards the one
    // expected from the pan.
    const int adsBefore = static_cast<flow::NoAdPolicyYet&>(*services->adPolicy).stageClearRequests;

    // Must be set before Init, which decides between a pan and building in place.
    Manager().IsMoveCamera = true;
    Manager().Stage()->Init();
    EXPECT_TRUE(Gen().IsPanning());
    StageInstance* next = Gen().CurrentStage();
    ASSERT_NE(next, nullptr);
    engine::Handle<StageInstance> nextHandle(next);
    engine::GameObject* newRoot = next->GetGameObject().Parent();
    EXPECT_NE(newRoot, oldRoot);
    // During the pan both roots exist. The new one is already the first child, although
    // CurrentStageParent still returns the old one, so the two are not interchangeable here.
    EXPECT_EQ(&Gen().GetGameObject().Child(0), newRoot);
    EXPECT_FLOAT_EQ(newRoot->GetTransform().Position().z, 50.0f);
    EXPECT_EQ(Gen().CurrentStageParent(), oldRoot);  // until the pan is over

    Frames(20);  // after the 0.1 s wait the rig is on its way
    // 20 frames are about 0.33 s, so after the wait the rig has had some 0.23 s to move: strictly
    // between start and end.
    const float midway = Rig().GetTransform().Position().z - rigStart.z;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 50.0f);
    Frames(50);
    EXPECT_FALSE(Gen().IsPanning());
    // The rig travels the same 50 units by which the new root was set further on, so the camera
    // sees the new stage from the same place as the old.
    EXPECT_FLOAT_EQ(Rig().GetTransform().Position().z, rigStart.z + 50.0f);
    EXPECT_FALSE(oldRootHandle);
    EXPECT_EQ(Gen().CurrentStageParent(), newRoot);
    // Destroying the old root must not take the new stage with it.
    EXPECT_TRUE(nextHandle);
    EXPECT_EQ(static_cast<flow::NoAdPolicyYet&>(*services->adPolicy).stageClearRequests, adsBefore + 1);
}

TEST_F(BootedGenerator, ALevelChangeDuringAPanFinishesItAndKeepsTheStageJustBuilt) {
    Boot(2);
    engine::Handle<engine::GameObject> oldRoot(Gen().CurrentStageParent());
    const glm::vec3 rigStart = Rig().GetTransform().Position();
    Manager().IsMoveCamera = true;
    Manager().Stage()->Init();
    // About 0.17 s: past the 0.1 s wait, so the rig is moving, but well before the pan ends.
    Frames(10);
    ASSERT_TRUE(Gen().IsPanning());

    Manager().ChangeLevel(7);
    // No frame has run since ChangeLevel, so the pan must be completed inside that call, with the
    // rig at its end position and not left part way.
    EXPECT_FALSE(Gen().IsPanning());
    EXPECT_FLOAT_EQ(Rig().GetTransform().Position().z, rigStart.z + 50.0f);
    ASSERT_NE(Gen().CurrentStage(), nullptr);
    engine::Handle<StageInstance> built(Gen().CurrentStage());
    engine::Handle<engine::GameObject> builtRoot(Gen().CurrentStageParent());
    EXPECT_EQ(built->Name(), "default_07");
    // An undisturbed pan is over within 70 frames, as the test above shows. Waiting 90 passes the
    // moment when its clean-up would have run, which must not remove the stage built by the level
    // change.
    Frames(90);
    EXPECT_FALSE(oldRoot);
    EXPECT_TRUE(built);
    EXPECT_TRUE(builtRoot);
    EXPECT_EQ(built->GetGameObject().Parent(), builtRoot.Get());
    // The camera looks at the stage it is on: its plugs are in view.
    for (const auto& plug : built->PlugList()) EXPECT_TRUE(plug->IsRendererd());
}

TEST_F(BootedGenerator, WithoutTheAdvertAfterTheMoveTheNextStageIsBuiltInPlace) {
    Boot(2);
    engine::GameObject* root = Gen().CurrentStageParent();
    Manager().IsMoveCamera = true;
    // With the camera move still on, this flag alone turns the pan off: Init then returns with no
    // pan running and the new stage under the same root as before.
    Manager().IsAdAfterShowNextStage = false;
    Manager().Stage()->Init();
    EXPECT_FALSE(Gen().IsPanning());
    EXPECT_EQ(Gen().CurrentStage()->GetGameObject().Parent(), root);
}

}  // namespace
