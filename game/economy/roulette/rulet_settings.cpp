/*
 * Turns the wheel slots of the settings file into ElementInfo records: Read fills a Slot, Infos
 * converts a whole list, and Info swaps out-of-range values for defaults and logs where they
 * stand.
 */
#include "game/economy/roulette/rulet_settings.h"

#include <algorithm>

#include "engine/core/log.h"

void RuletSettings::Slot::Read(engine::SettingsReader& r) {
    r.Field("Priority", Priority);
    r.Field("RewardType", RewardType, {{"Coin", RuletElement::RewardType::Coin}, {"Skin", RuletElement::RewardType::Skin}});
    r.Field("Num", Num);
    r.Field("Color1", Color1);
    r.Field("Color2", Color2);
    r.ReportUnknownFields();
}

namespace {

// A list of the wrong length, such as three numbers, gives white as a whole, and so does a single
// value out of range or NaN.
engine::Color ToColor(const std::vector<float>& c, const std::string& where) {
    const bool ok = c.size() == 4 && std::all_of(c.begin(), c.end(), [](float v) { return v >= 0 && v <= 1; });
    if (!ok) {
        engine::Log::Warning("RuletSettings: " + where + " is not four numbers from 0 to 1; white is used");
        return {1, 1, 1, 1};
    }
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace

RuletElement::ElementInfo RuletSettings::Slot::Info(const std::string& where) const {
    RuletElement::ElementInfo info;
    // One warning covers both fields, but each is clamped alone: Priority -2 with Num 50 becomes 0
    // and 50.
    if (Priority < 0 || Num < 0) engine::Log::Warning("RuletSettings: " + where + " has a negative Priority or Num; 0 is used");
    info.Priority = std::max(0, Priority);
    info.rewardType = RewardType;
    info.Num = std::max(0, Num);
    info.Color1 = ToColor(Color1, where + ".Color1");
    info.Color2 = ToColor(Color2, where + ".Color2");
    return info;
}

std::vector<RuletElement::ElementInfo> RuletSettings::Infos(const std::vector<Slot>& slots, const std::string& wheel) {
    std::vector<RuletElement::ElementInfo> infos;
    // The zero-based index goes into the warnings: the third slot of "bonus" is "bonus[2]".
    for (std::size_t k = 0; k < slots.size(); ++k) infos.push_back(slots[k].Info(wheel + "[" + std::to_string(k) + "]"));
    return infos;
}
