/*
 * Writes numbers as text and reads numbers and truth values back, using the engine's character
 * conversion for floats and for parsing. The typed functions are thin wrappers: floats are written
 * by Shortest, and numbers are read by Trim and then Parse. Text that does not fit gives nullopt,
 * which leaves the fallback to the caller.
 */
#include "game/persistence/invariant_text.h"

#include <charconv>

#include "engine/core/number_chars.h"

namespace invariant_text {
namespace {

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // The standard from_chars form takes no leading "+", so it is dropped here: "+5" reads as 5. A
    // second sign keeps the "+" in place, so "+-5" fails instead of reading as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::FromChars(text.data(), end, value);
    // The whole text must be used up: "12abc" gives no value, nor does "1.5" read as an integer. A
    // number out of T's range, such as 3000000000 for an int32, fails through ec.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

template <class T>
std::string Shortest(T value) {
    char buffer[64];
    auto [ptr, ec] = engine::ToChars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string FromInt(std::int64_t value) { return std::to_string(value); }
std::string FromFloat(float value) { return Shortest(value); }
std::string FromDouble(double value) { return Shortest(value); }

std::optional<std::int32_t> ToInt32(std::string_view text) { return Parse<std::int32_t>(text); }
std::optional<std::int64_t> ToInt64(std::string_view text) { return Parse<std::int64_t>(text); }
std::optional<float> ToFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ToDouble(std::string_view text) { return Parse<double>(text); }

std::optional<bool> ToBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace invariant_text
