#pragma once
// The kinds an event parameter may have, and a value of one of them. Keys declare their
// parameters' kinds; the hub carries the values as EventParameterValue.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace VedazEvarav::Analytics {

enum class ParameterType { Bool, Int, Long, Double, Text };

// The alternatives are in the order of ParameterType.
using EventParameterValue = std::variant<bool, std::int32_t, std::int64_t, double, std::string>;

template <class T>
constexpr ParameterType ParameterTypeOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return ParameterType::Bool;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return ParameterType::Int;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return ParameterType::Long;
    } else if constexpr (std::is_same_v<T, double>) {
        return ParameterType::Double;
    } else {
        static_assert(std::is_same_v<T, std::string>, "event parameters are bool, int32, int64, double or std::string");
        return ParameterType::Text;
    }
}

// "bool", "int", "long", "double", "text".
std::string_view ToString(ParameterType type);
// The value's text form: "true"/"false", decimal numbers, the text itself.
std::string ToText(const EventParameterValue& value);

}  // namespace VedazEvarav::Analytics
