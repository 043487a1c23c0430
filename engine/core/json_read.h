#pragma once
// Reading JSON that comes from outside the program: content files, saves, caches, remote answers,
// scripts. Every reader of such text goes through ParseJson, never nlohmann's parse directly:
//
//   engine::JsonRead read = engine::ParseJson(text);
//   if (!read.Ok()) return Fail(file + ": " + read.error);   // "not valid JSON: ...", "nested deeper ..."
//   for (const std::string& key : read.duplicateKeys) Log::Warning(file + ": " + key + " is given twice; the last one is kept");
//
// It never throws. It refuses numbers past the range of a double and nesting deeper than
// kMaxJsonDepth (turning a value back into text, comparing or copying it recurses once per level,
// so a deep value would overflow the stack later), and its error texts are short and valid UTF-8
// whatever the input held. Quote untrusted values in messages with JsonExcerpt or Excerpt, never with dump().
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Levels of arrays and objects: [[1]] is two. Far more than any file of ours needs.
inline constexpr int kMaxJsonDepth = 64;

struct JsonRead {
    std::optional<nlohmann::json> value;  // set when the text is usable
    std::string error;                    // why it is not; short and valid UTF-8
    // Where nesting went too deep, as "[3].via[0][0]" (cut short); empty for other errors.
    std::string errorPath;
    // Where a key was given twice in one object ("objectData[1].RopeLength"); the last one is kept.
    std::vector<std::string> duplicateKeys;
    bool Ok() const { return value.has_value(); }
};

JsonRead ParseJson(std::string_view text);

// A value or a text quoted for a message: at most about `maxBytes` bytes, cut with "..." and never
// inside a character, invalid UTF-8 bytes replaced. Reads no more of the value than it shows.
std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxBytes = 60);
std::string Excerpt(std::string_view text, std::size_t maxBytes = 60);

// `text` with every byte that is not part of valid UTF-8 replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace engine
