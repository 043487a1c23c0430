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
