#pragma once
// The translator: the fixed interface words in English, Simplified Chinese and Japanese, and the
// font for each. The language is the device's: Simplified Chinese or Japanese when it is one of
// them, English for every other (Traditional Chinese included); the app's --lang overrides it.
//
// The words are read once, at the translator's creation or at the first lookup, from
// content/strings/language_table.json; an entry that is malformed, out of order or of an unknown
// id is logged with the file and the entry, and its word reads as the empty string.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/system_language.h"
#include "engine/ui/font.h"
#include "game/kit/singleton_component.h"

class LanguageTranslater : public QuillonUtilities::SingletonComponent<LanguageTranslater> {
public:
    static constexpr std::string_view kTypeName = "LanguageTranslater";

    enum class WordId {
        Settings = 0, Vibration, Sound, Skip, GetIt, NoThanks, NextLevel, UnlockRandom, HowToGetSkin, Challenge,
        BestTime, Reach, Level, Start, Reward, Sec, Add, AddSec, LuckyWheel, Special, Spin, NewSocket, Buy,
        OnlyNow, LimitedSale, SpinAgain,
    };
    static constexpr int kWordCount = 26;
    static const std::array<std::string_view, kWordCount> kWordNames;

    struct WordSet {
        std::string English, Chinese, Japanese;
    };

    // Scene data: the fonts (the committed subsets when not set).
    std::shared_ptr<engine::Font> defaultFont, chineseFont, japaneseFont;

    // The word in the current language; the empty string for an id without a word set.
    std::string GetText(WordId id);
    // The word in `lang`: Chinese for Simplified Chinese, Japanese for Japanese, English otherwise.
    std::string GetText(WordId id, engine::SystemLanguage lang);
    // The word set, or none; builds the table first if needed.
    const WordSet* GetWord(WordId id);
    // The current language: Simplified Chinese, Japanese or English.
    static engine::SystemLanguage GetLang();
    // The font of the current language.
    std::shared_ptr<engine::Font> GetFont();
    std::shared_ptr<engine::Font> GetFont(engine::SystemLanguage lang);

    // Reads a table file into word sets; problems are logged and the entry left out.
    static std::map<WordId, WordSet> ReadTable(const std::string& file);
    // The word table, relative to the content folder.
    static constexpr const char* kTableFile = "strings/language_table.json";

protected:
    void OnSingletonAwake() override;

private:
    void Initialize();
    void LoadFonts();

    std::map<WordId, WordSet> wordLibrary;
    bool isInitialized = false;
    bool fontsLoaded = false;  // a font file that cannot be read is tried, and logged, once
};
