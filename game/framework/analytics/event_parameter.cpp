/*
 * Gives parameter kinds and values their text forms, the kind as a label for recorded rows and the
 * value for readable output such as the log line.
 */
#include "game/framework/analytics/event_parameter.h"

#include <nlohmann/json.hpp>

namespace VedazEvarav::Analytics {

std::string_view ToString(ParameterType type) {
    switch (type) {
        case ParameterType::Bool: return "bool";
        case ParameterType::Int: return "int";
        case ParameterType::Long: return "long";
        case ParameterType::Double: return "double";
        case ParameterType::Text: return "text";
    }
    // Reached only when the enum holds a number outside its named kinds, as a cast can produce.
    return "text";
}

// The visitor has an overload for each alternative, so a bool prints as a word and not as 1. A
// whole double keeps its decimal point, 2.0 giving "2.0", and NaN or infinity gives "null".
std::string ToText(const EventParameterValue& value) {
    struct Visitor {
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        // The shortest text that reads back as the same double.
        std::string operator()(double v) const { return nlohmann::json(v).dump(); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace VedazEvarav::Analytics
