/*
 * Converts floats and doubles to and from text, using the standard library where
 * __cpp_lib_to_chars is defined and the C library elsewhere. On the way in, MatchEnd decides how
 * much of the text is a number and Parse hands just that prefix to strtof or strtod. On the way
 * out, Format raises the precision until the text reads back equal, then picks the shorter of
 * fixed and scientific notation.
 */
#include "engine/core/number_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {


namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only the input is folded to lower case, so `word` must already be lower case. Input that runs
// out first is a mismatch: "in" does not match "inf".
bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last) return false;
        const char c = (*p >= 'A' && *p <= 'Z') ? static_cast<char>(*p - 'A' + 'a') : *p;
        if (c != *word) return false;
    }
    return true;
}

// The end of the longest prefix std::from_chars would take in its general format; `first` when
// there is none.
const char* MatchEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // The longer word has to be tried first, or "infinity" would match as "inf" and leave "inity"
    // unread.
    if (StartsWithNoCase(p, last, "infinity")) return p + 8;
    if (StartsWithNoCase(p, last, "inf")) return p + 3;
    if (StartsWithNoCase(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            // A parenthesised suffix counts only when it is closed: "nan(12)" matches seven
            // characters, "nan(12" just three.
            const char* r = q + 1;
            while (r != last && (IsDigit(*r) || (*r >= 'a' && *r <= 'z') || (*r >= 'A' && *r <= 'Z') || *r == '_')) ++r;
            if (r != last && *r == ')') return r + 1;
        }
        return q;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" are numbers while
    // "." and "-" are not.
    int digits = 0;
    while (p != last && IsDigit(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        // The exponent is scanned with its own pointer and accepted only if it has a digit, so
        // "2e+" ends right after the "2".
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    const char* end = MatchEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    // The C functions need a terminating null, which the caller's range may not have. Cutting at
    // `end` also keeps them from reading forms MatchEnd refuses: "0x10" is passed on as "0".
    const std::string text(first, end);
    // The C functions set errno on a range error but do not reset it on success, so an old ERANGE
    // would be mistaken for a new one.
    errno = 0;
    char* stop = nullptr;
    const T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), &stop)) : static_cast<T>(std::strtod(text.c_str(), &stop));
    // `value` keeps its old content here, while the returned pointer still moves past the number.
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

template <class T>
std::to_chars_result Format(char* first, char* last, T value) {
    std::string text;
    // The sign bit is tested instead of value < 0 so that negative zero gives "-0". Everything
    // below works on the magnitude.
    if (std::signbit(value)) text = "-";
    if (std::isnan(value)) {
        text += "nan";
    } else if (std::isinf(value)) {
        text += "inf";
    } else if (value == 0) {
        text += "0";
    } else {
        // The fewest significant digits that read back to the same value.
        constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
        char buffer[64];
        // Precision counts the digits after the point, so the last round prints kMaxDigits
        // significant digits, enough for any finite value to read back. 0.1f already stops at
        // precision 0, with "1e-01".
        for (int precision = 0; precision < kMaxDigits; ++precision) {
            std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(std::fabs(value)));
            const T back = std::is_same_v<T, float> ? static_cast<T>(std::strtof(buffer, nullptr)) : static_cast<T>(std::strtod(buffer, nullptr));
            if (back == std::fabs(value)) break;
        }
        // buffer: d[.ddd]e±XX
        const char* e = std::strchr(buffer, 'e');
        // 1234.5 arrives as "1.2345e+03" and becomes digits "12345", exponent 3 and n = 5. The
        // fixed form then puts the point after exponent + 1 = 4 digits.
        std::string digits(1, buffer[0]);
        if (buffer[1] == '.') digits.append(buffer + 2, static_cast<std::size_t>(e - (buffer + 2)));
        const int exponent = std::atoi(e + 1);
        const int n = static_cast<int>(digits.size());
        std::string scientific = digits.substr(0, 1);
        if (n > 1) scientific += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        scientific += exp;
        std::string fixed;
        if (exponent >= 0) {
            // 100000 has digits "1" and exponent 5, so five zeros are added. The six characters of
            // "100000" then lose to the five of "1e+05".
            fixed = n <= exponent + 1 ? digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0')
                                      : digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." + digits.substr(static_cast<std::size_t>(exponent + 1));
        } else {
            // 0.001 has digits "1" and exponent -3, so two zeros follow the point. "0.001" ties
            // with "1e-03" and is kept.
            fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
        // The shorter form; fixed on a tie.
        text += fixed.size() <= scientific.size() ? fixed : scientific;
    }
    // Text that does not fit is not written at all, and text that fits gets no terminating null.
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace

namespace portable {
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) { return Parse(first, last, value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) { return Parse(first, last, value); }
std::to_chars_result FloatToChars(char* first, char* last, float value) { return Format(first, last, value); }
std::to_chars_result FloatToChars(char* first, char* last, double value) { return Format(first, last, value); }
}  // namespace portable

#if defined(__cpp_lib_to_chars)

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) { return std::from_chars(first, last, value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) { return std::from_chars(first, last, value); }
std::to_chars_result FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result FloatToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }

#else

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) { return portable::FloatFromChars(first, last, value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) { return portable::FloatFromChars(first, last, value); }
std::to_chars_result FloatToChars(char* first, char* last, float value) { return portable::FloatToChars(first, last, value); }
std::to_chars_result FloatToChars(char* first, char* last, double value) { return portable::FloatToChars(first, last, value); }

#endif

}  // namespace engine
