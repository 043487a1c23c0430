/*
 * Turns JSON values into typed settings fields, leaving the target untouched when a value is
 * absent or unsuitable. Each Field call goes through Take, which notes the name and looks it up,
 * then through a converter that either yields a value or says what was expected; Bad logs the
 * refusal and counts it. Nested objects get a reader of their own that shares the outer error
 * counter and extends the path shown in log lines. ReportUnknownFields compares the object's keys
 * with the noted names, so it has to run after the reads.
 */
#include "engine/platform/settings_reader.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::json;

// What was found, for the log line.
std::string Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "true/false";
        case json::value_t::string: return "a text";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "the integer " + value.dump();
        case json::value_t::number_float: return "the number " + value.dump();
        default: return "something else";
    }
}

// Each conversion gives the value, or none with `expected` saying what the field should be.
template <class Int>
std::optional<Int> ToInteger(const json& value, std::string& expected) {
    expected = "an integer";
    // The unsigned case comes first because is_number_integer() is also true for unsigned values,
    // and one above the int64 maximum would turn negative if fetched as signed. For an int field,
    // 3000000000 exceeds 2147483647 and is refused as out of range. A value written 3.0 is stored
    // as a float, so it passes neither test and is refused as not an integer.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(u);
        expected = "an integer in range";
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        auto i = value.get<std::int64_t>();
        if (i >= std::numeric_limits<Int>::min() && i <= std::numeric_limits<Int>::max()) return static_cast<Int>(i);
        expected = "an integer in range";
    }
    return std::nullopt;
}

std::optional<double> ToDouble(const json& value, std::string& expected) {
    expected = "a number";
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

std::optional<float> ToFloat(const json& value, std::string& expected) {
    auto d = ToDouble(value, expected);
    if (!d) return std::nullopt;
    // The range is checked while the value is still a double, since narrowing one that float
    // cannot hold is undefined: 1e39 is refused against a limit of about 3.4e38.
    if (std::fabs(*d) > std::numeric_limits<float>::max()) {
        expected = "a number in the range of a float";
        return std::nullopt;
    }
    return static_cast<float>(*d);
}

std::optional<bool> ToBool(const json& value, std::string& expected) {
    expected = "true or false";
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::optional<std::string> ToText(const json& value, std::string& expected) {
    expected = "a text";
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

}  // namespace

// The outermost reader counts errors in its own member. As errors_ then points into the object
// itself, a copied reader would count into the original, which the deleted copy prevents.
SettingsReader::SettingsReader(const json& object, std::string file)
    : object_(&object), file_(std::move(file)), errors_(&ownErrors_) {}

SettingsReader::SettingsReader(const json& object, std::string file, std::string prefix, int* errors)
    : object_(&object), file_(std::move(file)), prefix_(std::move(prefix)), errors_(errors) {}

// Notes the name before looking it up, so a field that is present but bad is not reported as
// unknown as well. A missing field gives nullptr; a field written as null gives a pointer to that
// null, which the callers refuse as a wrong type.
const json* SettingsReader::Take(std::string_view name) {
    asked_.emplace(name);
    if (!object_->is_object()) return nullptr;
    auto it = object_->find(name);
    return it == object_->end() ? nullptr : &*it;
}

// The prefix makes the logged path complete: "ads." and "interval" give "ads.interval". The count
// goes through errors_, so an outer reader's HadErrors() sees it too.
void SettingsReader::Bad(std::string_view name, const std::string& why) {
    ++*errors_;
    Log::Error("settings file " + file_ + ": field \"" + prefix_ + std::string(name) + "\" " + why + "; using its default");
}

template <class T, class Convert>
void SettingsReader::Scalar(std::string_view name, T& out, Convert convert) {
    const json* value = Take(name);
    if (!value) return;
    std::string expected;
    if (auto converted = convert(*value, expected)) {
        // This is the one place where out is written, so a missing or refused value leaves the
        // default in it.
        out = *converted;
    } else {
        Bad(name, "should be " + expected + ", found " + Describe(*value));
    }
}

template <class T, class Convert>
void SettingsReader::List(std::string_view name, std::vector<T>& out, Convert convert) {
    const json* value = Take(name);
    if (!value) return;
    if (!value->is_array()) {
        Bad(name, "should be a list, found " + Describe(*value));
        return;
    }
    // Elements gather in a local list because out still holds the defaults, which must survive a
    // bad element further on. An empty list in the file is valid and replaces the defaults with
    // nothing.
    std::vector<T> items;
    for (std::size_t i = 0; i < value->size(); ++i) {
        std::string expected;
        auto converted = convert((*value)[i], expected);
        if (!converted) {
            Bad(name, "element " + std::to_string(i) + " should be " + expected + ", found " + Describe((*value)[i]));
            return;
        }
        items.push_back(*converted);
    }
    out = std::move(items);
}

void SettingsReader::Field(std::string_view name, int& out) { Scalar(name, out, ToInteger<int>); }
void SettingsReader::Field(std::string_view name, std::int64_t& out) { Scalar(name, out, ToInteger<std::int64_t>); }
void SettingsReader::Field(std::string_view name, float& out) { Scalar(name, out, ToFloat); }
void SettingsReader::Field(std::string_view name, double& out) { Scalar(name, out, ToDouble); }
void SettingsReader::Field(std::string_view name, bool& out) { Scalar(name, out, ToBool); }
void SettingsReader::Field(std::string_view name, std::string& out) { Scalar(name, out, ToText); }
void SettingsReader::Field(std::string_view name, std::vector<int>& out) { List(name, out, ToInteger<int>); }
void SettingsReader::Field(std::string_view name, std::vector<float>& out) { List(name, out, ToFloat); }
void SettingsReader::Field(std::string_view name, std::vector<double>& out) { List(name, out, ToDouble); }
void SettingsReader::Field(std::string_view name, std::vector<bool>& out) { List(name, out, ToBool); }
void SettingsReader::Field(std::string_view name, std::vector<std::string>& out) { List(name, out, ToText); }

bool SettingsReader::Nested(std::string_view name, const std::function<void(SettingsReader&)>& read) {
    const json* value = Take(name);
    if (!value) return false;
    if (!value->is_object()) {
        Bad(name, "should be an object, found " + Describe(*value));
        return false;
    }
    // The inner reader has its own set of asked names, so it must report its unknown fields itself
    // before it goes away. Bad fields inside are logged and counted, yet the result stays true, as
    // the object itself was found.
    SettingsReader inner(*value, file_, prefix_ + std::string(name) + ".", errors_);
    read(inner);
    inner.ReportUnknownFields();
    return true;
}

bool SettingsReader::NestedList(std::string_view name, const std::function<void(SettingsReader&)>& readElement) {
    const json* value = Take(name);
    if (!value) return false;
    if (!value->is_array()) {
        Bad(name, "should be a list of objects, found " + Describe(*value));
        return false;
    }
    // All elements are checked before the first one is read, so a list refused for its last
    // element has not run readElement or logged anything about the earlier ones.
    for (std::size_t i = 0; i < value->size(); ++i) {
        if (!(*value)[i].is_object()) {
            Bad(name, "element " + std::to_string(i) + " should be an object, found " + Describe((*value)[i]));
            return false;
        }
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
        SettingsReader inner((*value)[i], file_, prefix_ + std::string(name) + "[" + std::to_string(i) + "].", errors_);
        readElement(inner);
        inner.ReportUnknownFields();
    }
    return true;
}

// Gives the position in known, which the caller uses to index its own list of names in the same
// order. The match is exact, including case. Both a missing field and a bad one give -1, but only
// the bad one is logged and counted.
int SettingsReader::EnumIndex(std::string_view name, const std::vector<std::string_view>& known) {
    const json* value = Take(name);
    if (!value) return -1;
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        for (std::size_t i = 0; i < known.size(); ++i) {
            if (known[i] == text) return static_cast<int>(i);
        }
    }
    std::string names;
    for (std::string_view k : known) names += (names.empty() ? "" : ", ") + std::string(k);
    Bad(name, "should be one of " + names + ", found " + (value->is_string() ? "\"" + value->get<std::string>() + "\"" : Describe(*value)));
    return -1;
}

// Unknown fields only cause warnings and do not count as errors, so HadErrors() ignores them.
// Called before the reads, it would report every field.
void SettingsReader::ReportUnknownFields() {
    if (!object_->is_object()) return;
    for (const auto& [key, value] : object_->items()) {
        if (asked_.find(key) == asked_.end()) {
            Log::Warning("settings file " + file_ + ": unknown field \"" + prefix_ + key + "\" is ignored");
        }
    }
}

}  // namespace engine
