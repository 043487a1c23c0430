/*
 * Reads the skin tables from JSON and looks up skins and their models. LoadSkinTables passes each
 * entry through ReadSkin and collects problems as texts instead of stopping, so a bad entry costs
 * only itself and a bad group only its own table. An unreadable file, or one that is not a JSON
 * object, gives errors and no tables. The caller receives tables and errors together and decides
 * what to do with them.
 */
#include "game/economy/skin_table.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "engine/platform/resources.h"

// Searches by id because an id need not match the position in the list. The pointer refers into
// skinList and holds only while that list is unchanged.
const SkinInfo* SkinTable::GetInfo(int id) const {
    for (const SkinInfo& info : skinList) {
        if (info.id == id) return &info;
    }
    return nullptr;
}

const std::string* SkinTable::GetSkin(int id, int colorId) const {
    const SkinInfo* info = GetInfo(id);
    if (!info || info->skins.empty()) return nullptr;
    // Out-of-range colours are clamped: with three models, -1 gives model 0, 1 gives model 1 and 7
    // gives model 2. The empty check above keeps size() - 1 from wrapping around.
    const std::size_t index = colorId < 0 ? 0 : std::min(static_cast<std::size_t>(colorId), info->skins.size() - 1);
    return &info->skins[index];
}

std::filesystem::path SkinTablesFile() { return engine::Resources::ContentPath("skins/skin_tables.json"); }

// A minimum, not an exact count: ReadSkin keeps extra models.
std::size_t RequiredModelCount(SkinGroup group) { return group == SkinGroup::Plug ? 3 : 1; }

namespace {

using nlohmann::json;

// Fills info as it goes, so after a false result it may be half filled and must be discarded; why
// is set only on failure.
bool ReadSkin(const json& entry, SkinGroup group, SkinInfo& info, std::string& why) {
    if (!entry.is_object()) {
        why = "should be an object";
        return false;
    }
    auto id = entry.find("id");
    // The order matters: presence, then type, then value. Reading as long long lets a number too
    // big for int be refused before it is narrowed below. A value written as 3.0 is a float and is
    // refused too.
    if (id == entry.end() || !id->is_number_integer() || id->get<long long>() < 0 || id->get<long long>() > 1'000'000) {
        why = "\"id\" should be a whole number from 0 to 1000000";
        return false;
    }
    info.id = id->get<int>();
    auto skins = entry.find("skins");
    if (skins == entry.end() || !skins->is_array()) {
        why = "\"skins\" should be a list of template names";
        return false;
    }
    for (const json& name : *skins) {
        if (!name.is_string() || name.get<std::string>().empty()) {
            why = "\"skins\" should hold template names only";
            return false;
        }
        info.skins.push_back(name.get<std::string>());
    }
    if (info.skins.size() < RequiredModelCount(group)) {
        why = "a " + std::string(ToString(group)) + " skin needs " + std::to_string(RequiredModelCount(group)) + " models, it has " +
              std::to_string(info.skins.size());
        return false;
    }
    for (const char* field : {"name", "thumbnail"}) {
        auto value = entry.find(field);
        // Both fields are optional; a missing one keeps SkinInfo's default.
        if (value == entry.end()) continue;
        if (!value->is_string()) {
            why = std::string("\"") + field + "\" should be a text";
            return false;
        }
        (field == std::string_view("name") ? info.name : info.thumbnail) = value->get<std::string>();
    }
    return true;
}

}  // namespace

SkinTablesLoad LoadSkinTables(const std::filesystem::path& file) {
    SkinTablesLoad load;
    const std::string where = file.string();
    engine::FileRead read = engine::ReadWholeFile(file);
    if (read.status != engine::FileReadStatus::Ok) {
        load.errors.push_back(where + ": cannot be read" + (read.error.empty() ? "" : " (" + read.error + ")"));
        return load;
    }
    // With exceptions off, malformed text yields a discarded value that is not an object, so it
    // ends in the same error as a wrong top-level type.
    const json doc = json::parse(read.contents, nullptr, false);
    if (!doc.is_object()) {
        load.errors.push_back(where + ": should hold a JSON object of the three groups' tables");
        return load;
    }
    for (SkinGroup group : kAllSkinGroups) {
        const std::string groupName(ToString(group));
        auto list = doc.find(groupName);
        if (list == doc.end() || !list->is_array()) {
            load.errors.push_back(where + ": \"" + groupName + "\" should be the list of the group's skins");
            // The group ends up without a table, while the others still load.
            continue;
        }
        SkinTable table;
        table.skinGroup = group;
        std::set<int> ids;
        for (std::size_t i = 0; i < list->size(); ++i) {
            SkinInfo info;
            std::string why;
            const std::string entryName = where + ": " + groupName + "[" + std::to_string(i) + "]";
            if (!ReadSkin((*list)[i], group, info, why)) {
                load.errors.push_back(entryName + ": " + why);
                continue;
            }
            // The first valid entry keeps the id and later ones are dropped.
            if (!ids.insert(info.id).second) {
                load.errors.push_back(entryName + ": the id " + std::to_string(info.id) + " is used twice");
                continue;
            }
            table.skinList.push_back(std::move(info));
        }
        // Only accepted entries are in ids, so a malformed skin 0 is reported here as well as at
        // its own entry. The table is still added.
        if (!ids.count(0)) load.errors.push_back(where + ": \"" + groupName + "\" has no skin 0, the one every player has");
        load.tables.push_back(std::move(table));
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Catches misspelt names: "Plugs" in place of "Plug" gives two errors, the missing group
        // above and the unknown key here.
        if (!SkinGroupFromName(it.key())) load.errors.push_back(where + ": \"" + it.key() + "\" is no skin group");
    }
    return load;
}
