/*
 * Reads a held JSON value as the kind a getter asks for, and converts whole maps of values to and
 * from one JSON object. The boolean and number readers test the JSON type first and give none when
 * neither the type nor the text fits; the text reader falls back to the JSON text instead. Number
 * texts must be used up to their last character, so trailing text makes the read fail. The readers
 * leave the held value unchanged and can be called in any order.
 */
#include "game/framework/remoteconfig/remote_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/number_chars.h"

namespace VedazEvarav::RemoteConfig {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::optional<double> ParseDouble(std::string_view text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::FromChars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The range is checked before the cast because casting a double that does not fit is undefined in
// C++. So 3.0 gives 3, 2.5 gives none, and -2^63 is still accepted.
std::optional<std::int64_t> WholeNumber(double v) {
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (!std::isfinite(v) || v != std::trunc(v) || v < -9223372036854775808.0 || v >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(v);
}

}  // namespace

std::optional<bool> RemoteValue::AsBool() const {
    if (value_.is_boolean()) return value_.get<bool>();
    // A float such as 1.0 is not an integer to the JSON library, so it ends as none.
    if (value_.is_number_integer()) {
        const auto v = value_.get<std::int64_t>();
        if (v == 0 || v == 1) return v == 1;
        return std::nullopt;
    }
    if (value_.is_string()) {
        const auto& s = value_.get_ref<const std::string&>();
        if (EqualsIgnoringCase(s, "true") || s == "1") return true;
        if (EqualsIgnoringCase(s, "false") || s == "0") return false;
    }
    return std::nullopt;
}

std::optional<std::int64_t> RemoteValue::AsLong() const {
    // Must come before the integer test, which is also true for unsigned numbers and would let
    // values above the signed maximum wrap.
    if (value_.is_number_unsigned()) {
        const auto v = value_.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    if (value_.is_number_integer()) return value_.get<std::int64_t>();
    if (value_.is_number_float()) return WholeNumber(value_.get<double>());
    if (value_.is_string()) {
        const auto& s = value_.get_ref<const std::string&>();
        std::int64_t v = 0;
        const char* end = s.data() + s.size();
        auto [ptr, ec] = engine::FromChars(s.data(), end, v);
        // The integer parse goes first to keep all digits: 9007199254740993 would be rounded as a
        // double. A text such as "12.0" stops at the point and is read by ParseDouble as 12.
        if (ec == std::errc() && ptr == end && !s.empty()) return v;
        if (auto d = ParseDouble(s)) return WholeNumber(*d);
    }
    return std::nullopt;
}

std::optional<double> RemoteValue::AsDouble() const {
    if (value_.is_number()) return value_.get<double>();
    if (value_.is_string()) return ParseDouble(value_.get_ref<const std::string&>());
    return std::nullopt;
}

std::string RemoteValue::AsString() const {
    if (value_.is_string()) return value_.get<std::string>();
    return value_.dump();
}

nlohmann::json ToJson(const RemoteValues& values) {
    // Created as an object so that an empty map gives {} and not null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values) out[key] = value.Json();
    return out;
}

RemoteValues FromJson(const nlohmann::json& object) {
    RemoteValues out;
    if (!object.is_object()) return out;
    for (const auto& [key, value] : object.items()) {
        if (!value.is_null()) out.emplace(key, RemoteValue(value));
    }
    return out;
}

}  // namespace VedazEvarav::RemoteConfig
