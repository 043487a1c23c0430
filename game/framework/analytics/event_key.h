#pragma once
// Typed event keys: each fixes an event name and the names and kinds of its parameters, all
// cleaned by the validator when the key is made. EventKey<> has no parameter, EventKey<int> one
// int, EventKey<std::string, bool> a text and a bool, up to ten parameters.
//
//   const EventKey<std::string> skipStage("SkipStage", "StageID");
//   AnalyticsManager::Instance().SendEvent(skipStage, std::string("7"));
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/framework/analytics/event_key_validator.h"
#include "game/framework/analytics/event_parameter.h"

namespace VedazEvarav::Analytics {

class IEventKey {
public:
    virtual ~IEventKey() = default;
    virtual const std::string& EventName() const = 0;
    virtual std::int32_t ParameterCount() const = 0;
    virtual const std::vector<std::string>& ParameterNames() const = 0;
    virtual const std::vector<ParameterType>& ParameterTypes() const = 0;
    // The key's main parameter; 0 unless set. No backend reads it.
    virtual std::int32_t MainParamIndex() const = 0;
};

template <class... Ts>
class EventKey final : public IEventKey {
    static_assert(sizeof...(Ts) <= 10, "an event key has at most ten parameters");

public:
    static constexpr std::int32_t kParameterCount = static_cast<std::int32_t>(sizeof...(Ts));

    template <class... Names>
        requires(sizeof...(Names) == sizeof...(Ts) && (std::is_convertible_v<Names, std::string_view> && ...))
    explicit EventKey(std::string_view eventName, Names... parameterNames)
        : eventName_(EventKeyValidator::Validate(eventName).validName),
          parameterNames_{EventKeyValidator::Validate(parameterNames).validName...},
          parameterTypes_{ParameterTypeOf<Ts>()...} {}

    const std::string& EventName() const override { return eventName_; }
    std::int32_t ParameterCount() const override { return kParameterCount; }
    const std::vector<std::string>& ParameterNames() const override { return parameterNames_; }
    const std::vector<ParameterType>& ParameterTypes() const override { return parameterTypes_; }
    std::int32_t MainParamIndex() const override { return mainParamIndex_; }
    void SetMainParamIndex(std::int32_t index) { mainParamIndex_ = index; }

private:
    std::string eventName_;
    std::vector<std::string> parameterNames_;
    std::vector<ParameterType> parameterTypes_;
    std::int32_t mainParamIndex_ = 0;
};

// A copy of a key's name, parameter names and kinds, for an event handed to another thread whose
// key may not live that long.
class CopiedEventKey final : public IEventKey {
public:
    explicit CopiedEventKey(const IEventKey& key)
        : eventName_(key.EventName()), parameterNames_(key.ParameterNames()), parameterTypes_(key.ParameterTypes()),
          mainParamIndex_(key.MainParamIndex()) {}
    const std::string& EventName() const override { return eventName_; }
    std::int32_t ParameterCount() const override { return static_cast<std::int32_t>(parameterNames_.size()); }
    const std::vector<std::string>& ParameterNames() const override { return parameterNames_; }
    const std::vector<ParameterType>& ParameterTypes() const override { return parameterTypes_; }
    std::int32_t MainParamIndex() const override { return mainParamIndex_; }

private:
    std::string eventName_;
    std::vector<std::string> parameterNames_;
    std::vector<ParameterType> parameterTypes_;
    std::int32_t mainParamIndex_;
};

}  // namespace VedazEvarav::Analytics
