/*
 * Turns the words of a command line into an Arguments record, or into the first error met.
 * ParseArguments walks the words once: switches set their bool directly, and other words are
 * looked up in the ValueOptions table, whose setter checks the text and stores it. A setter
 * returns only the middle of an error message; the parser puts the option's name before it and the
 * refused text after it. A repeated option overwrites its earlier value.
 */
#include "app/arguments.h"

#include <charconv>
#include <functional>
#include <map>

#include "engine/platform/wall_clock.h"
#include "game/persistence/stored_keys.h"

namespace app {
namespace {

// Accepts the text only when all of it is one number that fits T. from_chars skips no leading
// blanks, takes no plus sign and reports overflow; on "12x" it stops at the x, so ptr is not end
// and the result is empty. Empty text fails too.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Checks the shape only: two letters in either case, not whether such a country exists. The cast
// matters because isalpha is undefined for negative char values, which bytes outside ASCII can be.
bool IsCountryCode(const std::string& s) {
    return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) && std::isalpha(static_cast<unsigned char>(s[1]));
}

// Each option with a value: a setter that returns an error text, or empty on success.
using Setter = std::function<std::string(Arguments&, const std::string&)>;

// Built on the first call and shared afterwards, so iterators from separate calls belong to the
// same map and can be compared. The return statements of each lambda must deduce one type, which
// is why literals are wrapped in std::string.
const std::map<std::string, Setter>& ValueOptions() {
    static const std::map<std::string, Setter> options = {
        {"--content", [](Arguments& a, const std::string& v) { a.contentDir = v; return std::string(); }},
        {"--data-dir", [](Arguments& a, const std::string& v) { a.dataDir = v; return std::string(); }},
        {"--seed",
         [](Arguments& a, const std::string& v) {
             // The unsigned type is what refuses "-1": from_chars reads a minus sign only for
             // signed types.
             auto n = ParseNumber<std::uint64_t>(v);
             if (!n) return std::string("expects a non-negative integer");
             a.seed = *n;
             return std::string();
         }},
        {"--level",
         [](Arguments& a, const std::string& v) {
             auto n = ParseNumber<int>(v);
             if (!n || *n < 1 || *n > stored_keys::kMaxLevel) return "expects an integer from 1 to " + std::to_string(stored_keys::kMaxLevel);
             a.level = *n;
             return std::string();
         }},
        {"--challenge",
         [](Arguments& a, const std::string& v) {
             // Only the length is checked here, 1 to 64 bytes; whether a challenge of that name
             // exists is not known at this point.
             if (v.empty() || v.size() > 64) return std::string("expects the name of a challenge");
             a.challenge = v;
             return std::string();
         }},
        {"--lang",
         [](Arguments& a, const std::string& v) {
             // The comparison is exact, so "EN" or "zh-hans" is refused.
             if (v != "en" && v != "ja" && v != "zh-Hans") return std::string("expects en, ja or zh-Hans");
             a.language = v;
             return std::string();
         }},
        {"--region",
         [](Arguments& a, const std::string& v) {
             if (!IsCountryCode(v)) return std::string("expects a two-letter country code");
             a.region = v;
             return std::string();
         }},
        {"--remote-config", [](Arguments& a, const std::string& v) { a.remoteConfig = v; return std::string(); }},
        {"--ads", [](Arguments& a, const std::string& v) { a.ads = v; return std::string(); }},
        {"--store", [](Arguments& a, const std::string& v) { a.store = v; return std::string(); }},
        {"--crosspromotion", [](Arguments& a, const std::string& v) { a.crossPromotion = v; return std::string(); }},
        {"--now",
         [](Arguments& a, const std::string& v) {
             auto t = engine::ParseUtcDateTime(v);
             if (!t) return std::string("expects a date YYYY-MM-DDTHH:MM:SS");
             a.now = *t;
             return std::string();
         }},
        {"--script", [](Arguments& a, const std::string& v) { a.scriptFile = v; return std::string(); }},
        {"--frames",
         [](Arguments& a, const std::string& v) {
             auto n = ParseNumber<long>(v);
             // long is signed, so a negative count parses and has to be refused here; 0 is
             // accepted.
             if (!n || *n < 0) return std::string("expects a non-negative integer");
             a.frames = *n;
             return std::string();
         }},
        {"--screenshot", [](Arguments& a, const std::string& v) { a.screenshotFile = v; return std::string(); }},
        {"--window",
         [](Arguments& a, const std::string& v) {
             const std::size_t x = v.find('x');
             // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves
             // "960x2", which ParseNumber refuses. Without an x both halves stay empty, so x + 1
             // is never computed from npos.
             const auto w = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(0, x));
             const auto h = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(x + 1));
             if (!w || !h || *w < 90 || *h < 160 || *w > 8192 || *h > 8192) return std::string("expects WIDTHxHEIGHT, from 90x160 to 8192x8192");
             a.windowWidth = *w;
             a.windowHeight = *h;
             return std::string();
         }},
        {"--state", [](Arguments& a, const std::string& v) { a.stateFile = v; return std::string(); }},
    };
    return options;
}

}  // namespace

std::variant<Arguments, ParseError> ParseArguments(const std::vector<std::string>& args) {
    Arguments out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only words that start with two dashes are split, and only at the first equals sign:
        // "--ads=a=1,b=2" gives the name "--ads" and the value "a=1,b=2". "--state=" gives an
        // empty value, which still counts as given.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "--headless" || name == "--ui-gallery" || name == "--demo-room" || name == "--check-content" || name == "--solve" || name == "--unpaced" ||
            name == "--fps" || name == "--analytics-report" || name == "--help" || name == "-h") {
            // Even an empty inline value is refused, so "--fps=" is an error.
            if (inlineValue) return ParseError{"argument " + name + " takes no value"};
            if (name == "--headless") {
                out.headless = true;
            } else if (name == "--ui-gallery") {
                out.uiGallery = true;
            } else if (name == "--demo-room") {
                out.demoRoom = true;
            } else if (name == "--check-content") {
                out.checkContent = true;
            } else if (name == "--solve") {
                out.solve = true;
            } else if (name == "--unpaced") {
                out.unpaced = true;
            } else if (name == "--fps") {
                out.fps = true;
            } else if (name == "--analytics-report") {
                out.analyticsReport = true;
            } else {
                // The last branch stands for --help and -h. A switch added to the condition above
                // without a branch of its own would end up here and show the help.
                out.help = true;
            }
            continue;
        }
        auto it = ValueOptions().find(name);
        // Quotes the word as it was typed, including any "=value" part that was cut from the name.
        if (it == ValueOptions().end()) return ParseError{"unknown argument: " + args[i]};
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Takes the next word whatever it looks like, even one starting with dashes, and moves
            // i onto it so that the loop does not read it again as an option.
            value = args[++i];
        } else {
            return ParseError{"argument " + name + " needs a value"};
        }
        // An empty text means success. For "--seed x" the pieces join to: argument --seed expects
        // a non-negative integer, got "x".
        if (std::string err = it->second(out, value); !err.empty()) {
            return ParseError{"argument " + name + " " + err + ", got \"" + value + "\""};
        }
    }
    return out;
}

// This text is written by hand and not derived from the option table, so a new option has to be
// added in both places.
std::string UsageText() {
    return "usage: wattway [--headless] [--content DIR] [--data-dir DIR] [--seed N] [--level N]\n"
           "               [--lang en|ja|zh-Hans] [--region CC] [--remote-config FILE|URL] [--ads K=V,...] [--store K=V,...]\n"
           "               [--crosspromotion FILE] [--now YYYY-MM-DDTHH:MM:SS] [--script FILE] [--frames N]\n"
           "               [--screenshot FILE.png] [--state FILE] [--ui-gallery] [--demo-room]\n"
           "               [--window WxH] [--unpaced] [--fps]\n"
           "       wattway --check-content [--content DIR]\n"
           "       wattway --solve [--level N | --challenge NAME] [--content DIR] [--seed N]\n"
           "       wattway --analytics-report [--data-dir DIR]\n";
}

}  // namespace app
