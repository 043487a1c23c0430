/*
 * Picks the system language from an override or, failing that, from the locale environment. Tags
 * are lower-cased and cut to a common form before they are compared, while option values must
 * match exactly.
 */
#include "engine/platform/system_language.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> language;
    return language;
}

std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

}  // namespace

SystemLanguage LanguageFromTag(std::string_view tag) {
    std::string t = Lower(tag);
    // Drops the encoding and modifier, so "zh_TW.UTF-8" becomes "zh_tw" and can match the
    // whole-tag comparisons below.
    if (auto dot = t.find_first_of(".@"); dot != std::string::npos) t.resize(dot);
    for (char& c : t) {
        if (c == '-') c = '_';
    }
    const std::string lang = t.substr(0, t.find('_'));
    if (lang == "en") return SystemLanguage::English;
    if (lang == "ja") return SystemLanguage::Japanese;
    if (lang == "zh") {
        // A script may be followed by a region, as in "zh_hant_hk", so it is searched for anywhere
        // in the tag.
        if (t.find("hant") != std::string::npos || t == "zh_tw" || t == "zh_hk" || t == "zh_mo") return SystemLanguage::ChineseTraditional;
        if (t.find("hans") != std::string::npos || t == "zh_cn" || t == "zh_sg") return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    return SystemLanguage::Unknown;
}

std::optional<SystemLanguage> LanguageFromOption(std::string_view value) {
    if (value == "en") return SystemLanguage::English;
    if (value == "ja") return SystemLanguage::Japanese;
    if (value == "zh-Hans") return SystemLanguage::ChineseSimplified;
    return std::nullopt;
}

void SetSystemLanguageOverride(std::optional<SystemLanguage> language) { Override() = language; }

// The first variable with a usable entry decides, even if its language is not a known one:
// LANG=de_DE gives Unknown. English is the answer only when no variable has a usable entry.
SystemLanguage GetSystemLanguage() {
    if (Override()) return *Override();
    // LANGUAGE may list several, "ja:en"; the first one counts.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string_view s(v);
        s = s.substr(0, s.find(':'));
        if (s == "C" || s == "POSIX" || s.empty()) continue;
        return LanguageFromTag(s);
    }
    return SystemLanguage::English;
}

}  // namespace engine
