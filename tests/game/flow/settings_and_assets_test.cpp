/*
 * Tests the asset store and the settings objects built on it against a temporary content folder. A
 * fake loader for Clip counts its loads, which shows when the store answers from its cache, when
 * it reads again and when it refuses a name before any loader runs. The settings types go through
 * the same store: one has a JSON file and one has none. Store, settings singletons, load counter
 * and content root are all global, so each test resets them before it starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/folders.h"
#include "engine/platform/resources.h"
#include "game/flow/my_asset_store.h"
#include "game/flow/my_settings_object.h"

namespace {

// Sits in a namespace block of its own because the loader specialisation below needs the type, yet
// cannot itself be written inside an unnamed namespace.
struct Clip {
    std::string folder;
    std::string name;
};

}  // namespace

// Any name loads, recording where it came from; "Missing" is not there.
template <>
struct AssetLoader<Clip> {
    static std::shared_ptr<Clip> Load(const std::string& folder, const std::string& name) {
        if (name == "Missing") return nullptr;
        // Counted after the missing check, so only successful loads raise the number.
        ++loads;
        return std::make_shared<Clip>(Clip{folder, name});
    }
    static inline int loads = 0;
};

namespace {

// The default 3 differs from the 9 in the file, so the value read shows which of the two was used.
struct TuningSettings : MySettingsObject<TuningSettings> {
    static constexpr const char* kAssetName = "TuningSettings";
    int speed = 3;
    int inits = 0;
    void Read(engine::SettingsReader& r) { r.Field("speed", speed); }

protected:
    void OnInit() override { ++inits; }
};

// No file is written for this type, so speed has to stay 7.
struct AbsentSettings : MySettingsObject<AbsentSettings> {
    static constexpr const char* kAssetName = "AbsentSettings";
    int speed = 7;
    int inits = 0;
    void Read(engine::SettingsReader& r) { r.Field("speed", speed); }

protected:
    void OnInit() override { ++inits; }
};

class AssetStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearCapture();
        MyAssetStore::Instance().Clear();
        AssetLoader<Clip>::loads = 0;
        previousRoot = engine::Resources::ContentRoot();
        root = *engine::MakeTemporaryFolder("flow-content-");
        std::filesystem::create_directories(root / "settings");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(root / "settings" / "TuningSettings.json") << R"({"speed": 9})";
        engine::Resources::SetContentRoot(root);
        TuningSettings::ResetForTests();
        AbsentSettings::ResetForTests();
    }
    void TearDown() override {
        MyAssetStore::Instance().Clear();
        TuningSettings::ResetForTests();
        AbsentSettings::ResetForTests();
        // The old root is put back before the folder is deleted, so the global setting never names
        // a folder that is gone.
        engine::Resources::SetContentRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path previousRoot;
    std::filesystem::path root;
};

TEST_F(AssetStoreTest, TheSameNameInTwoFoldersIsTwoAssetsEachLoadedOnce) {
    MyAssetStore& store = MyAssetStore::Instance();
    auto sound = store.GetAsset<Clip>("Jump", "Audios/");
    auto effect = store.GetAsset<Clip>("Jump", "Particles/");
    ASSERT_TRUE(sound && effect);
    // The loader receives the folder in lower case, whatever the caller wrote.
    EXPECT_EQ(sound->folder, "audios/");
    EXPECT_EQ(effect->folder, "particles/");
    EXPECT_EQ(store.GetAsset<Clip>("Jump", "Audios/"), sound);
    EXPECT_EQ(store.GetAsset<Clip>("Jump", "audios"), sound) << "one folder however it is written";
    // Four requests, two loads: the repeated ones, including the folder written without capital or
    // slash, came from the cache.
    EXPECT_EQ(AssetLoader<Clip>::loads, 2);
    ASSERT_NE(store.FindAsset<Clip>("Jump", "Particles/"), nullptr);
    // The entry keeps the path as the caller wrote it, unlike the lower-case folder handed to the
    // loader.
    EXPECT_EQ(store.FindAsset<Clip>("Jump", "Particles/")->Path, "Particles/");
}

TEST_F(AssetStoreTest, AMissingAssetIsLoggedAndNotCached) {
    MyAssetStore& store = MyAssetStore::Instance();
    EXPECT_EQ(store.GetAsset<Clip>("Missing", "Audios/"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("can't loaded Missing because not found file in Audios/"));
    EXPECT_EQ(store.FindAsset<Clip>("Missing"), nullptr);
    // A failed load leaves no entry behind, so a later request would try the loader again.
    EXPECT_EQ(store.Count(), 0u);
}

TEST_F(AssetStoreTest, NamesThatLeaveTheContentFolderAreRefused) {
    MyAssetStore& store = MyAssetStore::Instance();
    // Covers a step to the parent folder in the name and in the folder, a separator inside a name,
    // an absolute folder and a bare parent step.
    for (const auto& [name, folder] : std::vector<std::pair<std::string, std::string>>{
             {"../secret", "Audios/"}, {"a/b", "Audios/"}, {"Jump", "../Audios/"}, {"Jump", "/etc/"}, {"..", "Audios/"}, {"", "Audios/"}}) {
        EXPECT_EQ(store.GetAsset<Clip>(name, folder), nullptr) << folder << name;
    }
    // The fake loader would accept these names, so zero loads shows that the store itself turned
    // them down.
    EXPECT_EQ(AssetLoader<Clip>::loads, 0);
    EXPECT_TRUE(engine::Log::Contains("refused"));
}

TEST_F(AssetStoreTest, AnUnloadedAssetIsReadAgain) {
    MyAssetStore& store = MyAssetStore::Instance();
    store.GetAsset<Clip>("Jump", "Audios/");
    store.FindAsset<Clip>("Jump", "Audios/")->Unload();
    EXPECT_NE(store.GetAsset<Clip>("Jump", "Audios/"), nullptr);
    // One load before Unload and one after it; a cached answer would have left the count at 1.
    EXPECT_EQ(AssetLoader<Clip>::loads, 2);
}

TEST_F(AssetStoreTest, ASettingsObjectIsLoadedFromTheSettingsFolderAndInitialisedOnce) {
    TuningSettings& settings = TuningSettings::Instance();
    EXPECT_EQ(settings.speed, 9);
    EXPECT_TRUE(settings.IsInitialized());
    // A second Init must do nothing: the hook already ran when Instance loaded the object, so the
    // count stays at 1.
    settings.Init();
    EXPECT_EQ(settings.inits, 1);
    EXPECT_EQ(&TuningSettings::Instance(), &settings);
    EXPECT_NE(MyAssetStore::Instance().FindAsset<TuningSettings>("TuningSettings", "Settings/"), nullptr);
}

TEST_F(AssetStoreTest, AMissingSettingsAssetGivesTheDefaults) {
    AbsentSettings& settings = AbsentSettings::Instance();
    EXPECT_EQ(settings.speed, 7);
    EXPECT_TRUE(settings.IsInitialized());
    // The hook also runs for an object made of defaults, so code that relies on OnInit works
    // without a file.
    EXPECT_EQ(settings.inits, 1);
    EXPECT_TRUE(engine::Log::Contains("can't loaded AbsentSettings"));
}

}  // namespace
