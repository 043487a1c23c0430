/*
 * Binds each typed parameter to its entry in MyPlayerPrefs. A constructor hands the key to the
 * base and then loads the starting value, raising no event. SetValue drops an equal value and
 * passes others to the base's Change, which updates memory, notifies listeners and calls Write
 * here. The 64-bit parameter is kept as text, so it also converts both ways.
 */
#include "game/persistence/registered_parameters.h"

#include <charconv>
#include <string_view>

#include "game/persistence/my_player_prefs.h"

RegisterIntParameter::RegisterIntParameter(std::string key, int defaultValue) : RegisterParameter(std::move(key)) {
    // Loading happens here and not in the base constructor, where a virtual call could not reach
    // this class's LoadValue.
    value_ = LoadValue(defaultValue);
}
// Copies the name into a string of its own, which the base then keeps as the key.
RegisterIntParameter::RegisterIntParameter(const StoredKey<int>& key)
    : RegisterIntParameter(std::string(key.name), key.defaultValue) {}
void RegisterIntParameter::SetValue(int newValue) {
    // The comparison also ends recursion when a listener sets the value again. If 5 becomes 6 and
    // a listener then sets 7, the inner Change writes 7 and the outer one writes 7 once more.
    if (newValue != value_) Change(newValue);
}
int RegisterIntParameter::LoadValue(const int& defaultValue) { return MyPlayerPrefs::LoadInt(Key(), defaultValue); }
void RegisterIntParameter::Write(const int& value) { MyPlayerPrefs::SaveInt(Key(), value); }

RegisterFloatParameter::RegisterFloatParameter(std::string key, float defaultValue) : RegisterParameter(std::move(key)) {
    value_ = LoadValue(defaultValue);
}
RegisterFloatParameter::RegisterFloatParameter(const StoredKey<float>& key)
    : RegisterFloatParameter(std::string(key.name), key.defaultValue) {}
void RegisterFloatParameter::SetValue(float newValue) {
    // 0.0 and -0.0 compare equal, so going from one to the other raises no event and writes
    // nothing.
    if (newValue != value_) Change(newValue);
}
float RegisterFloatParameter::LoadValue(const float& defaultValue) { return MyPlayerPrefs::LoadFloat(Key(), defaultValue); }
void RegisterFloatParameter::Write(const float& value) { MyPlayerPrefs::SaveFloat(Key(), value); }

RegisterBoolParameter::RegisterBoolParameter(std::string key, bool defaultValue) : RegisterParameter(std::move(key)) {
    value_ = LoadValue(defaultValue);
}
RegisterBoolParameter::RegisterBoolParameter(const StoredKey<bool>& key)
    : RegisterBoolParameter(std::string(key.name), key.defaultValue) {}
void RegisterBoolParameter::SetValue(bool newValue) {
    if (newValue != value_) Change(newValue);
}
bool RegisterBoolParameter::LoadValue(const bool& defaultValue) { return MyPlayerPrefs::LoadBool(Key(), defaultValue); }
void RegisterBoolParameter::Write(const bool& value) { MyPlayerPrefs::SaveBool(Key(), value); }

RegisterLongParameter::RegisterLongParameter(std::string key, std::int32_t defaultValue)
    : RegisterParameter(std::move(key)) {
    // The 32-bit default is widened to a temporary 64-bit value that lives until LoadValue
    // returns.
    value_ = LoadValue(defaultValue);
}
void RegisterLongParameter::SetValue(std::int64_t newValue) {
    if (newValue != value_) Change(newValue);
}
std::string RegisterLongParameter::ToText(std::int64_t value) { return std::to_string(value); }
std::int64_t RegisterLongParameter::FromText(const std::string& text) {
    // The usual integer form: optional blanks around, an optional sign, digits.
    std::string_view digits = text;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!digits.empty() && blank(digits.front())) digits.remove_prefix(1);
    while (!digits.empty() && blank(digits.back())) digits.remove_suffix(1);
    // from_chars does not accept a leading plus, so one is dropped. In "+-5" it is kept, which
    // makes the parse fail instead of reading -5.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    std::int64_t value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // Requiring ptr to reach the end rejects trailing characters. " +42\n" gives 42, while "12a",
    // a lone "+", blank text and a number beyond 64 bits all give 0.
    if (digits.empty() || ec != std::errc() || ptr != end) return 0;
    return value;
}
std::int64_t RegisterLongParameter::LoadValue(const std::int64_t& defaultValue) {
    // The default goes through text as well, so an absent key takes the same path as a stored one:
    // 100 becomes "100" and parses back to 100.
    return FromText(MyPlayerPrefs::LoadString(Key(), ToText(defaultValue)));
}
void RegisterLongParameter::Write(const std::int64_t& value) { MyPlayerPrefs::SaveString(Key(), ToText(value)); }

RegisterStringParameter::RegisterStringParameter(std::string key, std::string defaultValue)
    : RegisterParameter(std::move(key)) {
    value_ = LoadValue(defaultValue);
}
void RegisterStringParameter::SetValue(std::string newValue) {
    // The string is moved only after the comparison has read it.
    if (newValue != value_) Change(std::move(newValue));
}
std::string RegisterStringParameter::LoadValue(const std::string& defaultValue) {
    return MyPlayerPrefs::LoadString(Key(), defaultValue);
}
void RegisterStringParameter::Write(const std::string& value) { MyPlayerPrefs::SaveString(Key(), value); }
