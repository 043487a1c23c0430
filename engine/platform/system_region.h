#pragma once
// The device's region, as an upper-case two-letter code ("JP", "DE"), or empty when unknown. On
// the desktop it is the territory of the locale environment (LC_ALL, LC_MESSAGES, LANG:
// "de_DE.UTF-8" gives "DE"); the app's --region sets an override that every later read returns.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string GetSystemRegion();
// Upper-cased; an empty text clears it.
void SetSystemRegionOverride(std::optional<std::string> region);
// The territory of a locale tag ("ja_JP.UTF-8", "en-GB", "zh_Hans_CN"), upper-cased; empty when
// the tag names none.
std::string RegionFromTag(std::string_view tag);

}  // namespace engine
