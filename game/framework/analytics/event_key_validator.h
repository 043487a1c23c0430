#pragma once
// Cleans event and parameter names so that every backend accepts them: '.', '-', '+' and space
// become '_', other characters outside [A-Za-z0-9_] are dropped, a reserved prefix gets "X" in
// front, an empty name becomes "Invalid" and a longer one is cut to 40 characters. Names are
// repaired, never refused; the errors say what was repaired.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace VedazEvarav::Analytics {

struct Validation {
    std::vector<std::string> errors;
    std::string validName;

    bool HasError() const { return !errors.empty(); }
    // The errors joined with "\n".
    std::string ToString() const;
};

class EventKeyValidator {
public:
    static constexpr std::size_t MaxLength = 40;
    // The cloud service's, its maker's, the service's own "ga_" and the engine's.
    static constexpr std::array<std::string_view, 4> prohibitedPrefixes = {"cloudanalytics_", "localcloud_", "ga_", "wattengine_"};
    static constexpr std::array<char, 4> replaceToUnderScore = {'.', '-', '+', ' '};

    // Both give the cleaned name; Validate also logs a warning naming the repairs, for the keys
    // a developer defines.
    static Validation Validate(std::string_view name);
    static Validation ValidateWithoutAssertion(std::string_view name);
};

}  // namespace VedazEvarav::Analytics
