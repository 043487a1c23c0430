#pragma once
// The level label of the title screen in each language: "Level 5", "レベル 5", "关卡 5".
#include <string>

#include "engine/platform/system_language.h"

inline std::string LevelLabel(int level, engine::SystemLanguage lang) {
    const std::string number = std::to_string(level);
    switch (lang) {
        case engine::SystemLanguage::ChineseSimplified: return "关卡 " + number;
        case engine::SystemLanguage::Japanese: return "レベル " + number;
        default: return "Level " + number;
    }
}
