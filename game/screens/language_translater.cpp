/*
 * Loads the interface words and the three fonts, then picks a text or a font by language.
 * ReadTable judges each entry by itself, so a bad one costs its own word and not the table.
 * Initialize and LoadFonts do their work once behind a flag; lookups call them as well, so a word
 * or font can be asked for before OnSingletonAwake has run.
 */
#include "game/screens/language_translater.h"


#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/json_file.h"
#include "engine/platform/resources.h"

// The order must match WordId, because ReadTable turns a position here into the enum value: "Skip"
// is at 3, as is WordId::Skip. A name too few would still compile and leave an empty last entry.
const std::array<std::string_view, LanguageTranslater::kWordCount> LanguageTranslater::kWordNames = {
    "Settings", "Vibration", "Sound", "Skip", "GetIt", "NoThanks", "NextLevel", "UnlockRandom", "HowToGetSkin",
    "Challenge", "BestTime", "Reach", "Level", "Start", "Reward", "Sec", "Add", "AddSec", "LuckyWheel", "Special",
    "Spin", "NewSocket", "Buy", "OnlyNow", "LimitedSale", "SpinAgain",
};

void LanguageTranslater::OnSingletonAwake() {
    Initialize();
    LoadFonts();
}

// Touches no member, so a table can be read without a translator; an unusable file gives an empty
// map.
std::map<LanguageTranslater::WordId, LanguageTranslater::WordSet> LanguageTranslater::ReadTable(const std::string& file) {
    std::map<WordId, WordSet> table;
    const engine::JsonFileRead read = engine::ReadJsonFile(file);
    if (read.status != engine::FileReadStatus::Ok) {
        engine::Log::Error(file + ": cannot open the word table");
        return table;
    }
    static const nlohmann::json kNothing;
    // A file that opens but does not parse may have no value; the null document keeps the
    // reference valid and fails the object test below.
    const nlohmann::json& doc = read.value ? *read.value : kNothing;
    if (!read.Ok() || !doc.is_object() || !doc.contains("words") || !doc["words"].is_array()) {
        engine::Log::Error(file + ": not a word table (an object with a list \"words\")");
        return table;
    }
    const auto& words = doc["words"];
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto& e = words[i];
        const std::string where = file + ": entry " + std::to_string(i);
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string()) {
            engine::Log::Error(where + ": no text \"id\"");
            continue;
        }
        const std::string id = e["id"].get<std::string>();
        int index = -1;
        for (int k = 0; k < kWordCount; ++k) {
            if (kWordNames[k] == id) index = k;
        }
        if (index < 0) {
            engine::Log::Error(where + " (" + id + "): unknown word id");
            continue;
        }
        // The number repeats what the id already says, as a cross-check: "Sound" must carry 2. An
        // entry whose number has drifted from the enum is refused.
        if (!e.contains("value") || !e["value"].is_number_integer() || e["value"].get<int>() != index) {
            engine::Log::Error(where + " (" + id + "): \"value\" must be " + std::to_string(index));
            continue;
        }
        // Filled aside and stored only when all three texts are present, so a missing Japanese
        // text also drops the English one. The loop stops at the first fault, giving one error per
        // entry.
        WordSet set;
        bool ok = true;
        for (auto [key, out] : {std::pair<const char*, std::string*>{"English", &set.English}, {"Chinese", &set.Chinese}, {"Japanese", &set.Japanese}}) {
            if (!e.contains(key) || !e[key].is_string()) {
                engine::Log::Error(where + " (" + id + "): \"" + key + "\" must be a text");
                ok = false;
                break;
            }
            *out = e[key].get<std::string>();
        }
        if (!ok) continue;
        // `emplace` does not overwrite, which is what keeps the first of two entries.
        if (!table.emplace(static_cast<WordId>(index), std::move(set)).second) engine::Log::Error(where + " (" + id + "): given twice; the first is kept");
    }
    // Also catches ids that the file never mentions, which no check of a single entry can see.
    if (table.size() != kWordCount) engine::Log::Error(file + ": " + std::to_string(table.size()) + " of " + std::to_string(kWordCount) + " word sets read");
    return table;
}

void LanguageTranslater::Initialize() {
    if (isInitialized) return;
    // Set before reading, so a failed read is not repeated; lookups then find an empty table.
    isInitialized = true;
    wordLibrary = ReadTable(engine::Resources::ContentPath(kTableFile).string());
}

void LanguageTranslater::LoadFonts() {
    if (fontsLoaded) return;
    fontsLoaded = true;
    auto load = [](std::shared_ptr<engine::Font>& slot, const char* file) {
        // A font assigned before loading is kept.
        if (slot) return;
        std::string error;
        slot = engine::Font::Load(engine::Resources::ContentPath(std::string("fonts/") + file), &error);
        if (!slot) engine::Log::Error(error);
    };
    load(defaultFont, "NotoSans-Bold-subset.ttf");
    load(japaneseFont, "NotoSansCJKjp-Bold-subset.otf");
    load(chineseFont, "NotoSansCJKsc-Bold-subset.otf");
    // Each language's own font first, then the others for what it lacks. The CJK faces carry
    // Latin letters themselves; the chain never loops back, which would keep its fonts alive for ever.
    // Han characters are in both CJK faces and are drawn differently: the Latin face asks the one of
    // the current language first, so Japanese text never takes the Chinese shapes.
    if (defaultFont && defaultFont->Fallbacks().empty()) {
        // The order is settled once, by the language at loading time; a later change of language
        // does not rearrange it.
        if (GetLang() == engine::SystemLanguage::Japanese) {
            defaultFont->SetFallbacks({japaneseFont, chineseFont});
        } else {
            defaultFont->SetFallbacks({chineseFont, japaneseFont});
        }
    }
    // The Chinese font gets no fallbacks here, so the chain ends with it.
    if (japaneseFont && japaneseFont->Fallbacks().empty()) japaneseFont->SetFallbacks({chineseFont});
}

const LanguageTranslater::WordSet* LanguageTranslater::GetWord(WordId id) {
    Initialize();
    auto it = wordLibrary.find(id);
    // Points into wordLibrary, which is assigned only once, so the result stays valid as long as
    // the translator lives.
    return it == wordLibrary.end() ? nullptr : &it->second;
}

std::string LanguageTranslater::GetText(WordId id) { return GetText(id, GetLang()); }

std::string LanguageTranslater::GetText(WordId id, engine::SystemLanguage lang) {
    const WordSet* w = GetWord(id);
    if (!w) return {};
    switch (lang) {
        case engine::SystemLanguage::ChineseSimplified: return w->Chinese;
        case engine::SystemLanguage::Japanese: return w->Japanese;
        default: return w->English;
    }
}

engine::SystemLanguage LanguageTranslater::GetLang() {
    const engine::SystemLanguage system = engine::GetSystemLanguage();
    // Reducing every other language to English here means callers meet just three values.
    if (system == engine::SystemLanguage::ChineseSimplified || system == engine::SystemLanguage::Japanese) return system;
    return engine::SystemLanguage::English;
}

std::shared_ptr<engine::Font> LanguageTranslater::GetFont() { return GetFont(GetLang()); }

std::shared_ptr<engine::Font> LanguageTranslater::GetFont(engine::SystemLanguage lang) {
    // Any of the three may still be null afterwards if its file could not be loaded.
    LoadFonts();
    switch (lang) {
        case engine::SystemLanguage::Japanese: return japaneseFont;
        case engine::SystemLanguage::ChineseSimplified: return chineseFont;
        default: return defaultFont;
    }
}
