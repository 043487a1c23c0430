#pragma once
// Numbers and truth values as the saves write them, the same on every machine and locale:
// integers in decimal with a leading "-" for negatives, floats in their shortest form that reads
// back to the same value ("0.1", "1e+20"), booleans as the caller's words. Parsing accepts blanks
// around the text and a leading "+".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace invariant_text {

std::string FromInt(std::int64_t value);
std::string FromFloat(float value);
std::string FromDouble(double value);

std::optional<std::int32_t> ToInt32(std::string_view text);
std::optional<std::int64_t> ToInt64(std::string_view text);
std::optional<float> ToFloat(std::string_view text);
std::optional<double> ToDouble(std::string_view text);
// "True"/"False" in any letter case.
std::optional<bool> ToBool(std::string_view text);

}  // namespace invariant_text
