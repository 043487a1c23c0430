/*
 * Turns outside text into a JSON value or a short error, and quotes text and values for messages.
 * ParseJson gives nlohmann's parser a callback that keeps a stack of the open arrays and objects;
 * the stack limits depth, finds repeated keys and names their place. CutValid is the base of the
 * quoting: Excerpt and ValidUtf8 call it directly, and JsonExcerpt first writes a bounded text
 * with WriteBounded and then cuts that.
 */
#include "engine/core/json_read.h"

#include <set>

namespace engine {
namespace {

using nlohmann::json;

// Thrown from the parser callback to abandon the parse. It is not a json::exception, so ParseJson
// can catch it apart and report a path.
struct TooDeep {};

// The length of the valid UTF-8 sequence starting at `text[i]`, or 0 when the byte starts none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    // char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;   // no overlong forms
        if (b == 0xED) high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid; this must precede the reads
    // below. E2 82 AC gives 3, but E2 82 at the end gives 0.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// The longest valid-UTF-8 version of `text` of at most `maxBytes` bytes, and whether it was cut.
std::string CutValid(std::string_view text, std::size_t maxBytes, bool& cut) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = SequenceLength(text, i);
        const std::string_view piece = n ? text.substr(i, n) : kReplacement;
        if (out.size() + piece.size() > maxBytes) break;
        out += piece;
        // A bad byte is skipped alone, and its replacement takes three bytes. "a", FF, "b" becomes
        // five bytes; with maxBytes 3 only "a" fits and `cut` is set.
        i += n ? n : 1;
    }
    cut = i < text.size();
    return out;
}

// Writes `value` as JSON text until `out` holds more than `budget` bytes.
void WriteBounded(const json& value, std::size_t budget, int depth, std::string& out) {
    if (out.size() > budget) return;
    if (value.is_string()) {
        bool cut = false;
        // The check at the top keeps the subtraction from wrapping. The extra byte lets a long
        // string pass the budget, so that JsonExcerpt sees the excess and adds "...".
        const std::string shown = CutValid(value.get_ref<const std::string&>(), budget - out.size() + 1, cut);
        // dump() throws on invalid UTF-8 by default; CutValid has already replaced any.
        out += json(shown).dump();
        return;
    }
    if (!value.is_structured()) {
        out += value.dump(-1, ' ', false, json::error_handler_t::replace);
        return;
    }
    const bool object = value.is_object();
    // Containers at depths 0 to 7 are written out; one at depth 8 is only hinted at, which bounds
    // the recursion.
    if (depth >= 8) {
        out += object ? "{...}" : "[...]";
        return;
    }
    out += object ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() <= budget; ++it) {
        if (!first) out += ", ";
        first = false;
        if (object) {
            bool cut = false;
            out += json(CutValid(it.key(), budget, cut)).dump() + ": ";
        }
        WriteBounded(it.value(), budget, depth + 1, out);
    }
    // Open containers are still closed after the budget is spent, so the text can overshoot it a
    // little.
    out += object ? '}' : ']';
}

// nlohmann's messages start with "[json.exception.parse_error.101] ", which says nothing to a reader.
std::string WithoutExceptionTag(std::string_view what) {
    if (!what.empty() && what.front() == '[') {
        const auto close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    return std::string(what);
}

// One open array or object. `index` starts at -1 so that the first element makes it 0. `key` is
// the latest key, and `keys` holds those seen in this object alone, so equal keys in different
// objects do not clash.
struct Level {
    bool array = false;
    long index = -1;
    std::string key;
    std::set<std::string, std::less<>> keys;
};

// An array at index 3, an object at key "via" and an array at index 0 give "[3].via[0]".
std::string PathOf(const std::vector<Level>& levels) {
    std::string path;
    for (const Level& level : levels) {
        if (level.array) {
            path += "[" + std::to_string(level.index) + "]";
        } else {
            if (!path.empty()) path += ".";
            path += level.key;
        }
    }
    return path;
}

}  // namespace

JsonRead ParseJson(std::string_view text) {
    JsonRead result;
    std::vector<Level> levels;
    // The parser reports each element as it starts; arrays count them to name a duplicate's place.
    auto onEvent = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // A container is itself an element of the array around it. Counting it before the
                // depth check makes the reported path end at the container that was refused.
                if (!levels.empty() && levels.back().array) ++levels.back().index;
                // With 64 levels open, the 65th is refused before it is pushed.
                if (levels.size() >= static_cast<std::size_t>(kMaxJsonDepth)) throw TooDeep{};
                levels.push_back({event == json::parse_event_t::array_start, -1, {}, {}});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!levels.empty()) levels.pop_back();
                break;
            case json::parse_event_t::key:
                if (!levels.empty() && parsed.is_string()) {
                    Level& level = levels.back();
                    level.key = parsed.get<std::string>();
                    // insert reports false for a repeat, so a key given three times is listed
                    // twice. The list stops at 20 entries.
                    if (!level.keys.insert(level.key).second && result.duplicateKeys.size() < 20) {
                        result.duplicateKeys.push_back(Excerpt(PathOf(levels), 120));
                    }
                }
                break;
            case json::parse_event_t::value:
                if (!levels.empty() && levels.back().array) ++levels.back().index;
                break;
        }
        // Returning false would make the parser discard the element.
        return true;
    };
    try {
        // A throw skips the assignment, leaving `value` empty and Ok() false.
        result.value = json::parse(text.begin(), text.end(), onEvent);
    } catch (const TooDeep&) {
        result.errorPath = Excerpt(PathOf(levels), 40);
        result.error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels" + (result.errorPath.empty() ? "" : " at " + result.errorPath);
    } catch (const json::exception& e) {
        // Parse errors quote the bytes they stopped at, which may be anything.
        result.error = "not valid JSON: " + Excerpt(WithoutExceptionTag(e.what()), 200);
    }
    // Repeats found before a failure are dropped, so the list only ever describes a usable value.
    if (!result.value) result.duplicateKeys.clear();
    return result;
}

std::string JsonExcerpt(const json& value, std::size_t maxBytes) {
    std::string out;
    WriteBounded(value, maxBytes, 0, out);
    return Excerpt(out, maxBytes);
}

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
    bool cut = false;
    std::string out = CutValid(text, maxBytes, cut);
    // The dots come on top of maxBytes: a limit of 60 can return 63 bytes.
    return cut ? out + "..." : out;
}

std::string ValidUtf8(std::string_view text) {
    bool cut = false;
    // The largest size_t serves as no limit, so nothing is cut.
    return CutValid(text, static_cast<std::size_t>(-1), cut);
}

}  // namespace engine
