#pragma once
// The two wheels' slots and the spin curve, from content/settings/RuletSettings.json:
//   {"spinCurve": {"keys": [...]},
//    "normal": [{"Priority": 3, "RewardType": "Coin", "Num": 50, "Color1": [r, g, b, a], "Color2": [...]}, ...],
//    "bonus": [...]}
// A negative priority or coin count reads as 0 (logged); a colour that is not four numbers from 0
// to 1 reads as white (logged).
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/platform/settings_asset.h"
#include "engine/platform/settings_reader.h"
#include "game/economy/roulette/rulet_element.h"

class RuletSettings : public engine::SettingsObject<RuletSettings> {
public:
    static constexpr const char* kAssetName = "RuletSettings";

    struct Slot {
        int Priority = 1;
        RuletElement::RewardType RewardType = RuletElement::RewardType::Coin;
        int Num = 1;
        std::vector<float> Color1{1, 1, 1, 1}, Color2{1, 1, 1, 1};
        void Read(engine::SettingsReader& r);
        RuletElement::ElementInfo Info(const std::string& where) const;
    };

    engine::AnimationCurve spinCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<Slot> normal, bonus;

    void Read(engine::SettingsReader& r) {
        r.Field("spinCurve", spinCurve);
        r.Field("normal", normal);
        r.Field("bonus", bonus);
        r.ReportUnknownFields();
    }
    static std::vector<RuletElement::ElementInfo> Infos(const std::vector<Slot>& slots, const std::string& wheel);
};
