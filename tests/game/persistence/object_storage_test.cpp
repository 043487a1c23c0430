/*
 * Exercises object storage, which keeps each object as enciphered JSON in a file named by its key,
 * and the key-value store built on it, which keeps its entries as two parallel lists of texts in
 * one such object. A storage's name serves both as its folder under the save folder and as the
 * salt of its cipher, so the tests can decipher or forge its files themselves. A key-value store
 * saves on each set unless AutoSave is off or a multi-key scope is open, and a failed save leaves
 * it dirty for another try.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/persistence/enc.h"
#include "game/persistence/key_value_store.h"
#include "game/persistence/object_storage.h"
#include "game/persistence/storage_settings.h"
#include "storage_fixture.h"

namespace {

namespace fs = std::filesystem;
using VedazEvarav::Enc;
using VedazEvarav::Storages::KeyValueStore;
using VedazEvarav::Storages::ObjectStorage;
using VedazEvarav::Storages::StorageSettings;

struct Point {
    int x = 0;
    int y = 0;
    // The tests compare loaded optionals with plain points, and that comparison needs this
    // operator.
    bool operator==(const Point&) const = default;
};
void to_json(nlohmann::json& j, const Point& p) { j = {{"x", p.x}, {"y", p.y}}; }
void from_json(const nlohmann::json& j, Point& p) {
    j.at("x").get_to(p.x);
    j.at("y").get_to(p.y);
}

class ObjectStorageTest : public wattway_test::SaveFolderTest {
protected:
    fs::path StorageFolder() const { return folder / "ObjectStorage"; }
    // The cipher of the default storage, to write files as another build (or damage) would.
    static const Enc& FileCipher() {
        // The salt must equal the storage's name; with another one the derived key differs and the
        // files do not decipher.
        static const Enc enc(StorageSettings::Instance().objectStoragePass, "ObjectStorage");
        return enc;
    }
    // Counts the files set aside so far. The check for the folder comes first because
    // directory_iterator throws on a folder that does not exist.
    int BrokenFiles() const {
        int count = 0;
        if (!fs::exists(StorageFolder())) return 0;
        for (const auto& entry : fs::directory_iterator(StorageFolder())) {
            if (entry.path().filename().string().find(".broken-") != std::string::npos) ++count;
        }
        return count;
    }
};

TEST_F(ObjectStorageTest, ObjectsGoEncipheredToOneFileEachUnderTheSaveFolder) {
    ObjectStorage& storage = ObjectStorage::Default();
    ASSERT_TRUE(storage.Save("Point", Point{3, -4}));
    const std::string file = ReadFile(StorageFolder() / "Point");
    // The text is compared exactly: compact JSON with the members in alphabetical order, as
    // nlohmann writes an object.
    EXPECT_EQ(FileCipher().DecryptString(file), std::optional<std::string>(R"({"x":3,"y":-4})"));
    EXPECT_EQ(storage.Load<Point>("Point"), (Point{3, -4}));

    // Starts with values unlike the stored ones, so the check shows that Overwrite filled the
    // object in place.
    Point existing{9, 9};
    EXPECT_TRUE(storage.Overwrite("Point", existing));
    EXPECT_EQ(existing, (Point{3, -4}));
    EXPECT_FALSE(storage.Overwrite("Absent", existing));
    EXPECT_EQ(storage.Load<Point>("Absent"), std::nullopt);

    EXPECT_TRUE(storage.Remove("Point"));
    EXPECT_FALSE(storage.Remove("Point"));
    EXPECT_FALSE(fs::exists(StorageFolder() / "Point"));
}

TEST_F(ObjectStorageTest, KeysThatAreNoPlainFileNameAreRefused) {
    ObjectStorage& storage = ObjectStorage::Default();
    // Joined to the folder, these keys would name the folder itself, its parent, something in a
    // subfolder, or, with "../prefs.json", the preferences file next to it. Both kinds of slash
    // are refused.
    for (const char* key : {"", "/", "\\", "..", ".", "../prefs.json", "a/b", "a\\b"}) {
        SCOPED_TRACE(key);
        engine::Log::ClearCapture();
        EXPECT_FALSE(storage.Save(key, Point{1, 1}));
        EXPECT_TRUE(engine::Log::Contains("refused the key"));
        EXPECT_EQ(storage.Load<Point>(key), std::nullopt);
        EXPECT_FALSE(storage.Remove(key));
    }
    // A folder "a" in either place would mean that "a/b" had been taken as a path.
    EXPECT_FALSE(fs::exists(folder / "a"));
    EXPECT_FALSE(fs::exists(StorageFolder() / "a"));
    // Dots inside a name are an ordinary file name.
    EXPECT_TRUE(storage.Save("Score..v2", Point{1, 2}));
    EXPECT_EQ(storage.Load<Point>("Score..v2"), (Point{1, 2}));
}

TEST_F(ObjectStorageTest, RemoveAllEmptiesAnExistingFolderOnly) {
    ObjectStorage& storage = ObjectStorage::Default();
    // No object has been saved yet, so the folder does not exist: the call reports false and logs
    // nothing.
    EXPECT_FALSE(storage.RemoveAll());
    EXPECT_FALSE(engine::Log::Contains("Remove all object in"));
    storage.Save("A", Point{});
    storage.Save("B", Point{});
    EXPECT_TRUE(storage.RemoveAll());
    EXPECT_TRUE(engine::Log::Contains("Remove all object in " + StorageFolder().string()));
    // The folder itself stays; only its contents go.
    EXPECT_TRUE(fs::is_directory(StorageFolder()));
    EXPECT_TRUE(fs::is_empty(StorageFolder()));
}

TEST_F(ObjectStorageTest, KeyValueStoreTextFormsAndTypedReads) {
    // With a null path the storage lies in the fixture's save folder.
    ObjectStorage storage("KvsForms", nullptr);
    KeyValueStore kvs("Forms", storage);
    kvs.Set("int", -12);
    kvs.Set("bool", true);
    kvs.Set("float", 0.1f);
    kvs.Set("text", "電源");
    kvs.Set("point", Point{1, 2});
    // Values are held as text whatever their type. A bool is "True" here, unlike the "1" of the
    // enciphered preferences, and an object is its compact JSON.
    EXPECT_EQ(kvs.GetString("int", ""), "-12");
    EXPECT_EQ(kvs.GetString("bool", ""), "True");
    EXPECT_EQ(kvs.GetString("float", ""), "0.1");
    EXPECT_EQ(kvs.GetString("point", ""), R"({"x":1,"y":2})");

    // A second store on the same key has its own memory, so after Load it can only know what the
    // sets above wrote to the file.
    KeyValueStore back("Forms", storage);
    back.Load();
    EXPECT_EQ(back.GetInt("int", 0), -12);
    EXPECT_EQ(back.Get<int>("int"), -12);
    EXPECT_EQ(back.Get<long>("int"), -12L);
    EXPECT_TRUE(back.GetBool("bool", false));
    EXPECT_EQ(back.GetFloat("float", 0.0f), 0.1f);
    EXPECT_EQ(back.Get<std::string>("text"), "電源");
    EXPECT_EQ(back.Get<Point>("point"), (Point{1, 2}));
    EXPECT_EQ(back.Get<int>("absent"), 0);

    // The default is true, so the false below can only come from reading the text.
    back.Set("flag", "FALSE");
    EXPECT_FALSE(back.GetBool("flag", true)) << "booleans read in any letter case";
    back.Set("flag", "yes");
    EXPECT_TRUE(back.GetBool("flag", true));
    engine::Log::ClearCapture();
    // An entry that does not parse as the wanted type gives that type's zero and a log message, as
    // does a type the store does not support, such as char below, even though the entry exists.
    EXPECT_EQ(back.Get<int>("text"), 0);
    EXPECT_TRUE(engine::Log::Contains("is not a int"));
    EXPECT_EQ(back.Get<char>("int"), '\0');
    EXPECT_TRUE(engine::Log::Contains("Unsupported primitive type:"));
}

TEST_F(ObjectStorageTest, KeyValueStoreWritesOnlyWhatChangedAndOnceForAScope) {
    ObjectStorage storage("KvsWrites", nullptr);
    KeyValueStore kvs("Counts", storage);
    const fs::path file = storage.Folder() / "Counts";
    // Saving a store without changes counts as success, yet touches no file.
    EXPECT_TRUE(kvs.Save());
    EXPECT_FALSE(fs::exists(file)) << "nothing changed, nothing written";

    kvs.Set("a", 1);
    EXPECT_FALSE(kvs.IsDirty());
    // Removed so that the file's return after the scope can only come from the scope's own write.
    fs::remove(file);
    EXPECT_TRUE(kvs.SetMultiKeysScope([&] {
        kvs.Set("b", 2);
        kvs.Set("c", 3);
        EXPECT_FALSE(fs::exists(file)) << "no write inside the scope";
        EXPECT_TRUE(kvs.IsDirty());
    }));
    // The scope holds back saving while it runs and must leave AutoSave as it found it.
    EXPECT_TRUE(kvs.AutoSave);
    EXPECT_TRUE(fs::exists(file));
    const Enc cipher(StorageSettings::Instance().objectStoragePass, "KvsWrites");
    // The key "a" is there although it was set before the scope and its file deleted: a save
    // writes the whole store, not just the changes. Keys and values pair up by position, so "b"
    // belongs to "2".
    EXPECT_EQ(cipher.DecryptString(ReadFile(file)), std::optional<std::string>(R"({"keys":["a","b","c"],"values":["1","2","3"]})"));

    // This also saves: the load further down finds only "b" and "c" in the file.
    EXPECT_TRUE(kvs.Remove("a"));
    EXPECT_FALSE(kvs.Remove("a"));
    // From here a set stays in memory, which gives the load unsaved changes to drop.
    kvs.AutoSave = false;
    kvs.Set("d", 4);
    engine::Log::ClearCapture();
    kvs.Load();
    EXPECT_TRUE(engine::Log::Contains("KVS:Counts is marked dirty"));
    EXPECT_FALSE(kvs.HasKey("d")) << "unsaved changes are dropped by a load";
    EXPECT_EQ(kvs.Keys(), (std::vector<std::string>{"b", "c"}));

    // Deletes the file at once, even with AutoSave off.
    kvs.RemoveAll();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(kvs.Keys().empty());
}

TEST_F(ObjectStorageTest, AFailedSaveStaysDirtyAndIsMadeGoodLater) {
    ObjectStorage storage("KvsFail", nullptr);
    KeyValueStore kvs("Counts", storage);
    // A file where the folder should be: nothing can be written under it.
    WriteFile(folder / "KvsFail", "in the way");
    engine::Log::ClearCapture();
    kvs.Set("a", 1);
    // The set keeps its value in memory although the write failed, and the dirty mark makes the
    // later Save try again.
    EXPECT_TRUE(kvs.IsDirty());
    EXPECT_FALSE(kvs.Save());
    EXPECT_TRUE(engine::Log::Contains("KvsFail"));
    fs::remove(folder / "KvsFail");
    EXPECT_TRUE(kvs.Save());
    EXPECT_FALSE(kvs.IsDirty());
    KeyValueStore back("Counts", storage);
    back.Load();
    EXPECT_EQ(back.GetInt("a", 0), 1);
}

TEST_F(ObjectStorageTest, ADamagedKeyValueFileIsSetAsideAndTheRestKept) {
    // Encrypts with the default storage's own cipher, so these cases pass deciphering and fail
    // only on the JSON or its shape.
    const auto enciphered = [](const std::string& json) { return FileCipher().EncryptString(json); };
    const std::string good = enciphered(R"({"keys":["a","b"],"values":["1","2"]})");
    struct Case {
        const char* label;
        std::function<std::string()> contents;  // none written when empty
        bool setAside;
    };
    // The cases break one layer each: Base64, padding, JSON, then the rules for the lists, which
    // must be arrays of texts, equally long and without a repeated key. In the truncated case the
    // 37 bytes of JSON pad to 48 and make 64 Base64 characters; 57 remain, which is no multiple of
    // four.
    const Case cases[] = {
        {"absent", [] { return std::string(); }, false},
        {"wrong type", [&] { return enciphered(R"({"keys":{"a":1},"values":["1"]})"); }, true},
        {"values not texts", [&] { return enciphered(R"({"keys":["a"],"values":[1]})"); }, true},
        {"not an object", [&] { return enciphered(R"([1,2])"); }, true},
        {"garbage Base64", [] { return std::string("%%% this is no Base64 %%%"); }, true},
        {"bad padding", [] { return Enc("another build", "ObjectStorage").EncryptString(R"({"keys":[],"values":[]})"); }, true},
        {"truncated", [&] { return good.substr(0, good.size() - 7); }, true},
        {"not JSON inside", [&] { return enciphered(R"({"keys":["a"],"values":)"); }, true},
        {"unequal lists", [&] { return enciphered(R"({"keys":["a","b"],"values":["1"]})"); }, true},
        {"duplicate key", [&] { return enciphered(R"({"keys":["a","a"],"values":["1","2"]})"); }, true},
    };
    // Files set aside pile up over the rounds, so each round is compared with the count before it:
    // 0 after the absent file, then one more for each damaged one, up to 9.
    int brokenBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ObjectStorage& storage = ObjectStorage::Default();
        // The neighbour that must survive; saving it also creates the storage folder in the first
        // round.
        ASSERT_TRUE(storage.Save("Other", Point{5, 6}));
        // Removes the file that the previous round saved at its end.
        fs::remove(StorageFolder() / "Scores");
        const std::string contents = c.contents();
        if (!contents.empty()) WriteFile(StorageFolder() / "Scores", contents);

        engine::Log::ClearCapture();
        KeyValueStore kvs("Scores", storage);
        kvs.Load();
        EXPECT_TRUE(kvs.Keys().empty()) << "nothing of a damaged file is taken";
        EXPECT_EQ(engine::Log::Contains("Fail to parse json for key:Scores"), c.setAside);
        EXPECT_EQ(BrokenFiles(), brokenBefore + (c.setAside ? 1 : 0));
        brokenBefore = BrokenFiles();
        EXPECT_FALSE(fs::exists(StorageFolder() / "Scores")) << "the damaged file is out of the way";

        kvs.Set("c", 3);
        // Reads from disk, to show that the store can save again after the damage and brings none
        // of the old entries back.
        KeyValueStore again("Scores", storage);
        again.Load();
        EXPECT_EQ(again.Keys(), (std::vector<std::string>{"c"}));
        EXPECT_EQ(storage.Load<Point>("Other"), (Point{5, 6})) << "the other files are kept";
    }
}

TEST_F(ObjectStorageTest, TheRepositoryHandsOutOneLoadedStorePerKey) {
    KeyValueStore& first = KeyValueStore::Get("Shared");
    first.Set("n", 4);
    // Addresses are compared: callers asking for one key share a single object, and so its unsaved
    // changes as well.
    EXPECT_EQ(&KeyValueStore::Get("Shared"), &first);
    EXPECT_NE(&KeyValueStore::Get("Another"), &first);
    EXPECT_TRUE(fs::exists(StorageFolder() / "Shared"));
}

}  // namespace
