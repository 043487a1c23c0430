#pragma once
// Bindings copy remote values into members of scene components. A component opts in by being
// `RemoteConfigurable` and listing its members with their keys; the manager then registers each
// member's current value as the key's in-app default and writes the remote value into the member
// on every activation.
//
//   class Spawner : public engine::Component, public RemoteConfigurable {
//       float interval = 2.0f;
//       void DescribeRemoteConfigValues(RemoteConfigValueList& values) override {
//           values.Value("spawn_interval", interval);
//       }
//   };
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/framework/remoteconfig/remote_value.h"

namespace VedazEvarav::RemoteConfig {

class RemoteConfigManager;

class RemoteConfigBinding {
public:
    explicit RemoteConfigBinding(std::string key) : Key(std::move(key)) {}
    virtual ~RemoteConfigBinding() = default;

    // Stores the default under the key, the first time only.
    virtual void RegisterSelfWith(RemoteValues& defaults) = 0;
    // Writes the current remote value into the member.
    virtual void UpdateValue() = 0;
    // "RemoteConfigBinding(Name:{key}, DefaultValue:{value})".
    virtual std::string ToString() const = 0;

    std::string Key;
};

// T is bool, double, std::int64_t, std::string or nlohmann::json (any other record).
template <class T>
class TypedRemoteConfigBinding final : public RemoteConfigBinding {
public:
    TypedRemoteConfigBinding(std::string key, T defaultValue, std::function<T(const std::string&)> getter, std::function<void(T)> setter)
        : RemoteConfigBinding(std::move(key)), DefaultValue(std::move(defaultValue)), Getter(std::move(getter)), Setter(std::move(setter)) {
        Setter(DefaultValue);
    }

    void RegisterSelfWith(RemoteValues& defaults) override {
        if (hasRegistered_) return;
        defaults.insert_or_assign(Key, RemoteValue(nlohmann::json(DefaultValue)));
        hasRegistered_ = true;
    }
    void UpdateValue() override { Setter(Getter(Key)); }
    std::string ToString() const override {
        return "RemoteConfigBinding(Name:" + Key + ", DefaultValue:" + RemoteValue(nlohmann::json(DefaultValue)).AsString() + ")";
    }

    T DefaultValue;
    std::function<T(const std::string&)> Getter;
    std::function<void(T)> Setter;

private:
    bool hasRegistered_ = false;
};

// The members one component offers, collected during the scan of the scene.
class RemoteConfigValueList {
public:
    RemoteConfigValueList(RemoteConfigManager& manager, engine::Component& owner) : manager_(manager), owner_(owner) {}

    // Booleans bind as booleans, floating-point members as doubles, integers as 64-bit integers
    // (a value out of a 32-bit member's range leaves it as it is) and texts as texts.
    void Value(std::string key, bool& member);
    void Value(std::string key, float& member);
    void Value(std::string key, double& member);
    void Value(std::string key, std::int32_t& member);
    void Value(std::string key, std::int64_t& member);
    void Value(std::string key, std::string& member);
    template <class U>
    void Value(std::string, U&) {
        static_assert(sizeof(U) == 0, "RemoteConfigBinding currently doesn't support this member type");
    }

    std::vector<std::unique_ptr<RemoteConfigBinding>> Take() { return std::move(bindings_); }

private:
    template <class T, class M>
    void Bind(std::string key, M& member, std::function<T(const std::string&)> getter);

    RemoteConfigManager& manager_;
    engine::Handle<engine::Component> owner_;
    std::vector<std::unique_ptr<RemoteConfigBinding>> bindings_;
};

// The marker of components whose members are remotely configured.
class RemoteConfigurable {
public:
    virtual ~RemoteConfigurable() = default;
    virtual void DescribeRemoteConfigValues(RemoteConfigValueList& values) = 0;
};

}  // namespace VedazEvarav::RemoteConfig
