/*
 * Adapter that stores no values of its own: each call goes to the manager it was built with, so
 * its users need only the interface.
 */
#pragma once
// The game flow's view of the framework's remote configuration manager: its A/B-test result and
// typed reads.
#include "game/services/remote_values.h"

namespace VedazEvarav::RemoteConfig {
// Declared only, since a reference needs no full type here; the source file includes the manager's
// header.
class RemoteConfigManager;
}

class RemoteConfigManagerValues final : public flow::IRemoteValues {
public:
    explicit RemoteConfigManagerValues(VedazEvarav::RemoteConfig::RemoteConfigManager& manager) : manager_(manager) {}

    void AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void()> onFailure) override;
    bool GetBool(std::string_view key, bool defaultValue) override;
    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;

private:
    // Not owned: the manager must outlive this object.
    VedazEvarav::RemoteConfig::RemoteConfigManager& manager_;
};
