#pragma once
// One remotely configured value as the service holds it: a boolean, a number, a text or a JSON
// record, readable as any of the four kinds the getters ask for. A read that does not fit (a text
// that is no number read as one) gives none, and the getter then gives the caller's default.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace VedazEvarav::RemoteConfig {

class RemoteValue {
public:
    RemoteValue() = default;
    explicit RemoteValue(nlohmann::json value) : value_(std::move(value)) {}

    // true/false, 1/0, or the texts "true"/"false"/"1"/"0" in any letter case.
    std::optional<bool> AsBool() const;
    // Whole numbers, also when written as a text or as a number with no fraction.
    std::optional<std::int64_t> AsLong() const;
    // Finite numbers, also when written as a text.
    std::optional<double> AsDouble() const;
    // A text as it is; anything else as its JSON text.
    std::string AsString() const;

    const nlohmann::json& Json() const { return value_; }
    friend bool operator==(const RemoteValue& a, const RemoteValue& b) { return a.value_ == b.value_; }

private:
    nlohmann::json value_;
};

using RemoteValues = std::map<std::string, RemoteValue, std::less<>>;

// As a JSON object and back; a value that is null or not an object entry is skipped.
nlohmann::json ToJson(const RemoteValues& values);
RemoteValues FromJson(const nlohmann::json& object);

}  // namespace VedazEvarav::RemoteConfig
