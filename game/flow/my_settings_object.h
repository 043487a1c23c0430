#pragma once
// Settings singletons: one data asset per type for the whole run, loaded on first use through the
// asset store from "Settings/" under the type's asset name, then initialised once. When there is no
// such asset the type's defaults stand in, so Instance() always gives an object.
//
//   struct CurveTable : MySettingsObject<CurveTable> {
//       static constexpr const char* kAssetName = "CurveTable";
//       float showTime = 0.5f;
//       void Read(engine::SettingsReader& r) { r.Field("showTime", showTime); }
//   };
//   CurveTable::Instance().showTime;
#include <memory>

#include "engine/core/log.h"
#include "engine/platform/initializable.h"
#include "game/flow/my_asset_store.h"

template <class T>
class MySettingsObject : public engine::IInitializable {
public:
    static constexpr const char* SettingsDirectory = "Settings";

    static T& Instance() {
        std::shared_ptr<T>& slot = Slot();
        if (!slot) {
            slot = MyAssetStore::Instance().GetAsset<T>(T::kAssetName, std::string(SettingsDirectory) + "/");
            if (!slot) {
                engine::Log::Warning(std::string("settings ") + T::kAssetName + " use their defaults");
                slot = std::make_shared<T>();
            }
            slot->Init();
        }
        return *slot;
    }

    // Returns at once when called again.
    void Init() final {
        if (isInitialized_) return;
        isInitialized_ = true;
        OnInit();
    }
    bool IsInitialized() const final { return isInitialized_; }

    // For tests only: the next Instance() loads again. References taken before stay valid while
    // the asset store still holds the asset.
    static void ResetForTests() { Slot().reset(); }

protected:
    // The type's own set-up, run once after loading.
    virtual void OnInit() {}

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> instance;
        return instance;
    }
    bool isInitialized_ = false;
};
