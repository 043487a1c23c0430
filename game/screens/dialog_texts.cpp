/*
 * Finds dialog sentences by id and language, and loads the font to draw them. The first Get fills
 * a table that later calls reuse. The current language comes from a static function of the
 * translator, so no translator object is needed.
 */
#include "game/screens/dialog_texts.h"

#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/json_file.h"
#include "engine/platform/resources.h"
#include "game/screens/language_translater.h"

namespace dialog_texts {
namespace {

struct Table {
    std::map<std::string, nlohmann::json, std::less<>> texts;
    // Holds "id/column" keys that have been warned about.
    std::set<std::string, std::less<>> reported;
};

std::optional<Table>& Slot() {
    static std::optional<Table> table;
    return table;
}

Table& Loaded() {
    std::optional<Table>& slot = Slot();
    if (slot) return *slot;
    // Filled in before the file is read, so a failed read leaves an empty table and is not
    // repeated at each Get.
    slot.emplace();
    const std::string file = engine::Resources::ContentPath(kFile).string();
    const engine::JsonFileRead read = engine::ReadJsonFile(file);
    if (!read.Ok() || !read.value->is_object() || !read.value->contains("texts") || !(*read.value)["texts"].is_object()) {
        engine::Log::Error(file + ": not a text table (an object with an object \"texts\")");
        return *slot;
    }
    for (const auto& [id, entry] : (*read.value)["texts"].items()) {
        // Only the entry's shape is checked here; its languages are checked when asked for.
        if (!entry.is_object()) {
            engine::Log::Error(file + ": text " + id + " is not an object of languages");
            continue;
        }
        slot->texts.emplace(id, entry);
    }
    return *slot;
}

}  // namespace

std::string Get(std::string_view id) { return Get(id, LanguageTranslater::GetLang()); }

std::string Get(std::string_view id, engine::SystemLanguage lang) {
    Table& table = Loaded();
    const char* column = lang == engine::SystemLanguage::Japanese           ? "Japanese"
                         : lang == engine::SystemLanguage::ChineseSimplified ? "Chinese"
                                                                             : "English";
    auto it = table.texts.find(id);
    // `contains` has to come first: indexing a non-const JSON object with an absent key would
    // insert it. A missing Japanese text does not fall back to the English one.
    if (it != table.texts.end() && it->second.contains(column) && it->second[column].is_string()) return it->second[column].get<std::string>();
    // One warning per id and language: "Buy/Japanese" and "Buy/Chinese" are reported separately.
    const std::string key = std::string(id) + "/" + column;
    if (table.reported.insert(key).second) engine::Log::Warning(std::string(kFile) + ": no " + column + " text for " + std::string(id));
    return std::string(id);
}

std::shared_ptr<engine::Font> Font() {
    const engine::SystemLanguage lang = LanguageTranslater::GetLang();
    const char* file = lang == engine::SystemLanguage::Japanese           ? "fonts/NotoSansCJKjp-Bold-subset.otf"
                       : lang == engine::SystemLanguage::ChineseSimplified ? "fonts/NotoSansCJKsc-Bold-subset.otf"
                                                                           : "fonts/NotoSans-Bold-subset.ttf";
    static std::map<std::string, std::shared_ptr<engine::Font>> fonts;
    std::shared_ptr<engine::Font>& slot = fonts[file];
    // A failed load leaves the slot null, so the next call tries and logs again, and the caller
    // receives null.
    if (!slot) {
        std::string error;
        slot = engine::Font::Load(engine::Resources::ContentPath(file), &error);
        if (!slot) engine::Log::Error(error);
    }
    return slot;
}

// Drops the texts and the record of warnings together; loaded fonts stay.
void ResetForTests() { Slot().reset(); }

}  // namespace dialog_texts
