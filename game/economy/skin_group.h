/*
 * Defines the skin groups with fixed numbers and converts between them and their names; the
 * numbers also appear in stored unlock keys and selection records.
 */
#pragma once
// The three things skins change. The member names are part of stored keys ("SkinData_Plug").
#include <array>
#include <optional>
#include <string_view>

enum class SkinGroup { Plug = 0, Background = 1, Phone = 2 };

inline constexpr std::array<SkinGroup, 3> kAllSkinGroups{SkinGroup::Plug, SkinGroup::Background, SkinGroup::Phone};

constexpr std::string_view ToString(SkinGroup group) {
    switch (group) {
        case SkinGroup::Plug: return "Plug";
        case SkinGroup::Background: return "Background";
        case SkinGroup::Phone: return "Phone";
    }
    return "Plug";
}

// The match is exact, including case: "plug" gives nullopt.
constexpr std::optional<SkinGroup> SkinGroupFromName(std::string_view name) {
    for (SkinGroup group : kAllSkinGroups) {
        if (ToString(group) == name) return group;
    }
    return std::nullopt;
}
