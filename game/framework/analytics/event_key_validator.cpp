/*
 * Repairs event and parameter names in one pass over the characters, followed by checks on the
 * prefix and the length of the result. Each repair adds an error text, and a name that needed none
 * is returned unchanged with an empty error list. Validate wraps the same work and logs the
 * outcome.
 */
#include "game/framework/analytics/event_key_validator.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"

namespace VedazEvarav::Analytics {
namespace {

bool IsValidChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

bool IsReplaced(char c) {
    return std::find(EventKeyValidator::replaceToUnderScore.begin(), EventKeyValidator::replaceToUnderScore.end(), c) !=
           EventKeyValidator::replaceToUnderScore.end();
}

}  // namespace

std::string Validation::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        if (i) text += "\n";
        text += errors[i];
    }
    return text;
}

Validation EventKeyValidator::ValidateWithoutAssertion(std::string_view name) {
    Validation result;
    // Made only once a character is replaced or dropped, from the part of the name before it.
    std::optional<std::string> builder;
    // The builder stays empty while characters are acceptable. In "Stage.Clear" the dot at index 5
    // starts it with "Stage", adds '_', and the later letters are appended, giving "Stage_Clear".
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (IsReplaced(c)) {
            if (!builder) builder.emplace(name.substr(0, i));
            builder->push_back('_');
            result.errors.push_back(std::string("Wrong char:") + c);
        } else if (IsValidChar(c)) {
            if (builder) builder->push_back(c);
        } else {
            if (!builder) builder.emplace(name.substr(0, i));
            // A letter beyond ASCII is one character of several bytes: dropped whole, one error.
            std::size_t end = i + 1;
            while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80 && (static_cast<unsigned char>(c) & 0x80)) ++end;
            result.errors.push_back("Wrong char:" + std::string(name.substr(i, end - i)));
            // The loop's own increment then lands on the first byte after the dropped character: a
            // two-byte letter at index 1 gives end 3, i becomes 2, and the next round reads index
            // 3.
            i = end - 1;
        }
    }
    result.validName = builder ? *builder : std::string(name);
    // Prefixes are tested on the cleaned name, because cleaning can create one: "ga.start" becomes
    // "ga_start" and then "Xga_start". After an insertion no further prefix can match, as they all
    // begin with a lower-case letter.
    for (std::string_view prefix : prohibitedPrefixes) {
        if (result.validName.starts_with(prefix)) {
            result.validName.insert(0, "X");
            result.errors.push_back("Invalid prefix:" + std::string(prefix));
        }
    }
    // The length check comes last so that an added "X" counts towards the limit. A 40-character
    // name starting with "ga_" grows to 41 and loses its last character.
    if (result.validName.empty()) {
        result.validName = "Invalid";
        result.errors.push_back("Name is empty");
    } else if (result.validName.size() > MaxLength) {
        result.validName.resize(MaxLength);
        result.errors.push_back("Name is too long");
    }
    return result;
}

Validation EventKeyValidator::Validate(std::string_view name) {
    Validation result = ValidateWithoutAssertion(name);
    if (result.HasError()) engine::Log::Warning("event name \"" + std::string(name) + "\" repaired to \"" + result.validName + "\": " + result.ToString());
    return result;
}

}  // namespace VedazEvarav::Analytics
