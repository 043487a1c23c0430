/*
 * Passes the game flow's remote reads on to the configuration manager and adapts only what
 * differs: the failure callback, whose Error is dropped, and the type of the string default.
 */
#include "game/flow/remote_config_values.h"

#include "game/framework/remoteconfig/remote_config_manager.h"

using VedazEvarav::RemoteConfig::Error;

void RemoteConfigManagerValues::AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void()> onFailure) {
    std::function<void(Error)> failed;
    // An empty onFailure must stay empty: wrapped in the lambda it would look callable and throw
    // std::bad_function_call when run.
    if (onFailure) failed = [onFailure = std::move(onFailure)](Error) { onFailure(); };
    manager_.AddFetchedForABTestEventListener(std::move(onSuccess), std::move(failed));
}

bool RemoteConfigManagerValues::GetBool(std::string_view key, bool defaultValue) { return manager_.GetBool(key, defaultValue); }
int RemoteConfigManagerValues::GetInt(std::string_view key, int defaultValue) { return manager_.GetInt(key, defaultValue); }
float RemoteConfigManagerValues::GetFloat(std::string_view key, float defaultValue) { return manager_.GetFloat(key, defaultValue); }
std::string RemoteConfigManagerValues::GetString(std::string_view key, std::string_view defaultValue) {
    return manager_.GetString(key, std::string(defaultValue));
}
