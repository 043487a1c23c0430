#pragma once
// The current selection of one skin group, as stored under "SkinData_<group name>":
// {"colorId":0,"groupType":1,"skinId":3} (the group as its number).
#include <nlohmann/json.hpp>

#include "game/economy/skin_group.h"

struct SkinData {
    SkinGroup groupType = SkinGroup::Plug;
    int skinId = 0;
    int colorId = 0;  // always 0 in this game

    bool operator==(const SkinData&) const = default;
};

inline void to_json(nlohmann::json& j, const SkinData& d) {
    j = {{"groupType", static_cast<int>(d.groupType)}, {"skinId", d.skinId}, {"colorId", d.colorId}};
}

// Throws nlohmann's type_error on a record of another shape (the enciphered store then reads it as
// absent); a group number out of range counts as another shape.
inline void from_json(const nlohmann::json& j, SkinData& d) {
    const int group = j.at("groupType").get<int>();
    if (group < 0 || group > 2) throw nlohmann::json::type_error::create(302, "groupType out of range", &j);
    d.groupType = static_cast<SkinGroup>(group);
    d.skinId = j.at("skinId").get<int>();
    d.colorId = j.value("colorId", 0);
}
