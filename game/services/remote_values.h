#pragma once
// What the game flow needs of the remote configuration: to be told once how the A/B-test fetch
// ended (always on the main thread, on a later frame), and typed reads by key with a default.
#include <functional>
#include <string>
#include <string_view>

namespace flow {

class IRemoteValues {
public:
    virtual ~IRemoteValues() = default;
    virtual void AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void()> onFailure) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
};

}  // namespace flow

namespace flow {

// Until the remote configuration manager is wired in: every fetch fails, reported on a later frame
// of the active scene as the real manager does, so the game starts on its defaults; reads give the
// defaults.
class NoRemoteConfigYet final : public IRemoteValues {
public:
    void AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void()> onFailure) override;
    bool GetBool(std::string_view, bool defaultValue) override { return defaultValue; }
    int GetInt(std::string_view, int defaultValue) override { return defaultValue; }
    float GetFloat(std::string_view, float defaultValue) override { return defaultValue; }
    std::string GetString(std::string_view, std::string_view defaultValue) override { return std::string(defaultValue); }
};

}  // namespace flow
