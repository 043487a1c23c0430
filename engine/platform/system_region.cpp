/*
 * Works out the region from an override or, failing that, from the first locale variable that is
 * set to something other than "C" or "POSIX". That variable decides even when its tag names no
 * territory: "ja" gives an empty region and later variables are not tried.
 */
#include "engine/platform/system_region.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

std::optional<std::string>& RegionOverride() {
    static std::optional<std::string> region;
    return region;
}

std::string Upper(std::string_view s) {
    std::string out;
    for (char c : s) out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return out;
}

bool IsLetters(std::string_view s) {
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

std::string RegionFromTag(std::string_view tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));
    // The language comes first; the territory is the first later part of two letters (a script
    // such as "Hans" has four).
    std::size_t start = tag.find_first_of("_-");
    // For "zh_Hans_CN" the first pass takes "Hans", which is too long, and moves to the second
    // separator; the next takes "CN". After the last part, end is npos and the loop stops.
    while (start != std::string_view::npos) {
        const std::size_t end = tag.find_first_of("_-", start + 1);
        const std::string_view part = tag.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
        if (part.size() == 2 && IsLetters(part)) return Upper(part);
        start = end;
    }
    return {};
}

void SetSystemRegionOverride(std::optional<std::string> region) {
    // Empty text becomes no override, so GetSystemRegion() goes back to the environment.
    if (region && region->empty()) region.reset();
    RegionOverride() = region ? std::optional<std::string>(Upper(*region)) : std::nullopt;
}

std::string GetSystemRegion() {
    if (RegionOverride()) return *RegionOverride();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string_view s(v);
        if (s == "C" || s == "POSIX") continue;
        return RegionFromTag(s);
    }
    return {};
}

}  // namespace engine
