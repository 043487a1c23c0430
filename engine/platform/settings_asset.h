#pragma once
// Settings assets: one object per type for the whole run, read on first use from
// content/settings/<kAssetName>.json. A missing file gives the type's defaults and a log line; a
// malformed file or a bad field gives a log line naming the file and the field, and the defaults
// for what could not be read. A type that implements IInitializable is initialised once, after
// loading.
//
//   struct GameConfig : engine::SettingsObject<GameConfig> {
//       static constexpr const char* kAssetName = "GameConfig";
//       float timeout = 5;
//       void Read(engine::SettingsReader& r) { r.Field("timeout", timeout); }
//   };
//   GameConfig::Instance().timeout;
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/platform/initializable.h"
#include "engine/platform/settings_reader.h"

namespace engine {

template <class T>
concept SettingsAsset = ReadableSettings<T> && requires {
    { T::kAssetName } -> std::convertible_to<const char*>;
};

// Reads content/settings/<assetName>.json through `read`; logs and reads nothing when it cannot.
void LoadSettingsAsset(const char* assetName, const std::function<void(SettingsReader&)>& read);

// T may derive from SettingsObject<T> (then T::Instance() works) or be used as it is.
template <class T>
class SettingsObject {
public:
    static T& Instance() {
        static_assert(SettingsAsset<T>, "a settings asset needs kAssetName, Read(SettingsReader&) and a default constructor");
        std::unique_ptr<T>& slot = Slot();
        if (!slot) {
            slot = std::make_unique<T>();
            LoadSettingsAsset(T::kAssetName, [&](SettingsReader& r) { slot->Read(r); });
            // The slot is filled first, so an Init that asks for Instance() gets this object.
            if constexpr (std::is_base_of_v<IInitializable, T>) {
                if (!slot->IsInitialized()) slot->Init();
            }
        }
        return *slot;
    }

    // For tests only: forgets the loaded object, so the next Instance() reads the file again. A
    // reference taken before dangles afterwards.
    static void ResetForTests() { Slot().reset(); }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

}  // namespace engine
