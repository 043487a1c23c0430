#pragma once
// The table of designer curves the interface animations use, read from
// content/settings/MyAnimationCurves.json:
//
//   {"elements": [{"Type": "Bounce", "Curve": {"keys": [{"time": 0, "value": 0}, ...]}}, ...]}
//
// Init adds every element's curve under its type (a later element of the same type wins);
// looking up a type without an entry gives none.
#include <map>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/platform/initializable.h"
#include "engine/platform/settings_asset.h"
#include "engine/platform/settings_reader.h"

enum class MyAnimationCurveType { Bounce = 0, Notification = 1, Scale = 2 };

class MyAnimationCurves : public engine::SettingsObject<MyAnimationCurves>, public engine::IInitializable {
public:
    static constexpr const char* kAssetName = "MyAnimationCurves";

    struct Element {
        MyAnimationCurveType Type = MyAnimationCurveType::Bounce;
        engine::AnimationCurve Curve;
        void Read(engine::SettingsReader& r) {
            r.Field("Type", Type, {{"Bounce", MyAnimationCurveType::Bounce}, {"Notification", MyAnimationCurveType::Notification},
                                   {"Scale", MyAnimationCurveType::Scale}});
            r.Field("Curve", Curve);
        }
    };

    std::vector<Element> elements;

    void Read(engine::SettingsReader& r) {
        r.Field("elements", elements);
        r.ReportUnknownFields();
    }

    void Init() override {
        if (isInitialized_) return;
        isInitialized_ = true;
        for (const Element& e : elements) curveDic_[e.Type] = e.Curve;
    }
    bool IsInitialized() const override { return isInitialized_; }

    // The curve of this type, or none.
    const engine::AnimationCurve* GetAnimationCurve(MyAnimationCurveType type) {
        Init();
        auto it = curveDic_.find(type);
        return it == curveDic_.end() ? nullptr : &it->second;
    }

private:
    std::map<MyAnimationCurveType, engine::AnimationCurve> curveDic_;
    bool isInitialized_ = false;
};
