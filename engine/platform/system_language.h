#pragma once
// The device's system language, as the numbers the game compares against (English 10,
// Japanese 22, Chinese (unspecified) 6, Simplified Chinese 40, Traditional Chinese 41, any other
// 43). On the desktop it is read from the locale environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG);
// the app's --lang sets an override that every later read returns.
#include <optional>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Chinese = 6,
    English = 10,
    Japanese = 22,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 43,
};

SystemLanguage GetSystemLanguage();
void SetSystemLanguageOverride(std::optional<SystemLanguage> language);
// A locale or language tag ("ja_JP.UTF-8", "zh-Hans", "zh_TW", "en") as a language.
SystemLanguage LanguageFromTag(std::string_view tag);
// The --lang values: "en", "ja", "zh-Hans"; none for anything else.
std::optional<SystemLanguage> LanguageFromOption(std::string_view value);

}  // namespace engine
