#pragma once
// std::from_chars and std::to_chars for every arithmetic type. The web toolchain's C++ library has
// them for integers only; there floating point goes through the C library with the same accepted
// forms (no leading blanks or '+', no hexadecimal, "inf" and "nan") and the same shortest text that
// reads back to the same value.
#include <charconv>
#include <type_traits>

namespace engine {

// The C library's way, which the web build uses; on the desktop only the tests call it, to hold it
// to the standard library's answers.
namespace portable {
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, double value);
}  // namespace portable

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, double value);

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return FloatFromChars(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    if constexpr (std::is_floating_point_v<T>) {
        return FloatToChars(first, last, value);
    } else {
        return std::to_chars(first, last, value);
    }
}

}  // namespace engine
