// The booted game with the real skin content: the selection stored in the save folder is what
// the stage wears, and a new selection goes onto the next stage built.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/platform/folders.h"
#include "engine/platform/preference_store.h"
#include "engine/render/renderer.h"
#include "game/devices/no_battery_phone.h"
#include "game/economy/skin_data_manager.h"
#include "game/economy/skin_data_service.h"
#include "game/flow/game_boot.h"
#include "game/flow/my_game_manager.h"
#include "game/persistence/encrypted_prefs.h"
#include "game/power/plug.h"
#include "game/power/plug_socket.h"
#include "game/stage/stage_generator.h"
#include "game/root/stage_setup.h"
#include "tests/support/flow_doubles.h"
#include "tests/game/stage/stage_fixture.h"

namespace {

using VedazEvarav::IOUtility::EncryptedPrefs;

// Boots the game inside the test process over a temporary save folder. A test writes its
// selections first, calls Boot, and then reads what the stage wears from object and texture names.
class SkinsOnStage : public StageScene {
protected:
    // The scene is inherited, so left alone it would outlive this class's store and installation.
    // Dropping it here destroys the game objects while the store is still installed.
    void TearDown() override {
        scene.reset();
        std::filesystem::remove_all(folder);
    }
    void Boot(int level) {
        scene->AddSystem(std::make_unique<engine::InputSystem>());
        StageLoadResult loaded = LoadStageContent(ContentStages(), *catalog);
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
        auto services = std::make_shared<FlowServices>();
        // The real skin service and the real stage generator are put in before FillWithDoubles
        // runs, and the test depends on that call leaving both in place.
        services->skinData = std::make_shared<SkinDataService>();
        StageGeneratorSetup setup;
        setup.content = std::make_shared<const StageContent>(std::move(*loaded.content));
        setup.catalog = catalog;
        // Passed as functions and not as finished names, so the selection can be looked up again
        // when a later stage is built. A name fixed at boot would keep the first floor after a
        // change of level.
        setup.backgroundSkinTemplate = [] { return CurrentSkinTemplate(SkinGroup::Background); };
        setup.phoneSkinTemplate = [] { return CurrentSkinTemplate(SkinGroup::Phone); };
        UseStageGenerator(*services, setup);
        FillWithDoubles(*services);
        GameBootOptions options;
        options.services = services;
        options.level = level;
        BootGame(*scene, options);
        Frames(3);
    }
    // Casting to a reference throws if another generator was installed, so a wrong setup fails
    // here and not in a later check.
    StageGenerator& Gen() { return dynamic_cast<StageGenerator&>(*MyGameManager::Instance()->Stage()->Generator()); }
    // Returns the whole name, such as "PlugPin_3", so one comparison checks both that a pin exists
    // and which skin it belongs to. Without a pin the result is empty and the comparison fails.
    std::string PinOf(Plug& plug) {
        engine::GameObject& body = plug.BodyObject();
        for (std::size_t i = 0; i < body.ChildCount(); ++i) {
            // Searching backwards from position 0 can match only at the start of the name, which
            // makes this a prefix test.
            if (body.Child(i).Name().rfind("PlugPin_", 0) == 0) return body.Child(i).Name();
        }
        return "";
    }
    std::string HoleOf(PlugSocket& socket) {
        engine::GameObject* point = socket.GetGameObject().FindChild("HolePoint");
        // A missing hole point and a hole point without children both give an empty name, so
        // neither is dereferenced.
        return point && point->ChildCount() ? point->Child(0).Name() : "";
    }
    // Follows the first renderer under the floor to its material and texture. A gap at any of
    // these steps gives an empty name, which matches no expected pattern.
    std::string FloorPattern() {
        auto* r = Gen().FloorParent()->GetComponentInChildren<engine::Renderer>();
        auto material = r ? r->SharedMaterial() : nullptr;
        return material && material->GetTexture() ? material->GetTexture()->Name() : "";
    }

    // The order of these three matters: the store opens the folder, and the installation refers to
    // the store. They are destroyed in reverse.
    std::filesystem::path folder = *engine::MakeTemporaryFolder("wattway-skinstage-");
    engine::PreferenceStore store{folder};
    engine::PreferenceStore::Installation installation{store};
};

TEST_F(SkinsOnStage, TheStoredSelectionIsWornAndANewOneGoesOnTheNextStage) {
    // Written before Boot, so the starting game finds them in the store. Each group gets a
    // different id (3, 4 and 2), so a mix-up between groups would show.
    EncryptedPrefs::SaveEncryptedObject("SkinData_Plug", SkinData{SkinGroup::Plug, 3, 0});
    EncryptedPrefs::SaveEncryptedObject("SkinData_Background", SkinData{SkinGroup::Background, 4, 0});
    EncryptedPrefs::SaveEncryptedObject("SkinData_Phone", SkinData{SkinGroup::Phone, 2, 0});
    Boot(6);
    StageInstance* stage = Gen().CurrentStage();
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->Name(), "default_06");
    for (Plug* plug : stage->AllPlugs()) {
        if (plug->GetNoBatteryObject()) {
            EXPECT_EQ(PinOf(*plug), "PlugPin_3");
        }
    }
    for (const auto& socket : stage->sockets()) EXPECT_EQ(HoleOf(*socket), "PlugHole_3");
    EXPECT_EQ(FloorPattern(), "Floor pattern planks");
    // The cast gives null when the first object is not a phone, and the assertion then stops the
    // test before the pointer is used.
    auto* phone = dynamic_cast<NoBatteryPhone*>(stage->objects()[0].Get());
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->visual->Name(), "PhoneBody_2");

    Cordane::SkinDataManager& skins = *Cordane::SkinDataManager::Instance();
    // UpdateCurrentSkin returns false for an unchanged selection or an unknown id, so these
    // assertions also confirm that 5 and 6 are in the tables and differ from the stored 3 and 4.
    ASSERT_TRUE(skins.UpdateCurrentSkin(SkinGroup::Plug, {SkinGroup::Plug, 5, 0}));
    ASSERT_TRUE(skins.UpdateCurrentSkin(SkinGroup::Background, {SkinGroup::Background, 6, 0}));
    MyGameManager::Instance()->ChangeLevel(5);
    Frames(3);
    // Fetched again because the level change builds another stage; the earlier pointer must not be
    // used past that point.
    stage = Gen().CurrentStage();
    ASSERT_EQ(stage->Name(), "default_05");
    for (Plug* plug : stage->AllPlugs()) {
        if (plug->GetNoBatteryObject()) {
            EXPECT_EQ(PinOf(*plug), "PlugPin_5");
        }
    }
    for (const auto& socket : stage->sockets()) EXPECT_EQ(HoleOf(*socket), "PlugHole_5");
    EXPECT_EQ(FloorPattern(), "Floor pattern grid");
}

}  // namespace

#include "tests/support/game_run.h"

namespace {

// Goes through the program's command line instead of booting a scene here, so the save folder is
// the only way in and the state file and screenshot are the way out.
class SkinsInARun : public wattway_test::GameRunTest {};

// A player's save folder holding a selected plug, background and phone skin: the run starts
// wearing them, and its state says so.
TEST_F(SkinsInARun, ASaveFolderWithSelectedSkinsStartsWithThem) {
    {
        // The inner block ends this store and its installation before the program opens the same
        // folder.
        engine::PreferenceStore saves(folder / "data");
        engine::PreferenceStore::Installation installed(saves);
        // The key holds the group number and then the skin id: 0 is Plug, 1 Background and 2
        // Phone. Unlocks and selections are separate records, so both are needed for the state to
        // list a skin as unlocked and current.
        EncryptedPrefs::SetEncryptedBool("SkinState_0_7", true);
        EncryptedPrefs::SetEncryptedBool("SkinState_1_9", true);
        EncryptedPrefs::SetEncryptedBool("SkinState_2_1", true);
        EncryptedPrefs::SetEncryptedObject("SkinData_Plug", SkinData{SkinGroup::Plug, 7, 0});
        EncryptedPrefs::SetEncryptedObject("SkinData_Background", SkinData{SkinGroup::Background, 9, 0});
        // The last record goes through Save and its result is asserted, because the run below
        // depends on finding the records in the folder.
        ASSERT_TRUE(EncryptedPrefs::SaveEncryptedObject("SkinData_Phone", SkinData{SkinGroup::Phone, 1, 0}));
    }
    ASSERT_EQ(Wattway("--headless --level 6 --frames 20 --data-dir " + (folder / "data").string() + " --state " + (folder / "state.json").string() +
                      " --screenshot " + (folder / "skins.png").string()),
              0)
        << errors;
    std::ifstream in(folder / "state.json");
    const nlohmann::json state = nlohmann::json::parse(in);
    // Skin 0 appears as unlocked although no key was written for it, because it is unlocked in
    // every group.
    EXPECT_EQ(state["skins"]["Plug"], nlohmann::json::parse(R"({"current": 7, "unlocked": [0, 7]})"));
    EXPECT_EQ(state["skins"]["Background"], nlohmann::json::parse(R"({"current": 9, "unlocked": [0, 9]})"));
    EXPECT_EQ(state["skins"]["Phone"], nlohmann::json::parse(R"({"current": 1, "unlocked": [0, 1]})"));
    EXPECT_TRUE(std::filesystem::exists(folder / "skins.png"));
    // Does nothing unless the variable is set. Its value is the path the picture is copied to, and
    // a file already there is replaced.
    if (const char* keep = std::getenv("WATTWAY_KEEP_SCREENSHOT")) std::filesystem::copy_file(folder / "skins.png", keep, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
