#pragma once
// What the app says about itself: its version (from the build's project version) and its
// identifier, as a phone's store and analytics services know it.
#include <string_view>

namespace engine {

std::string_view AppVersion();
std::string_view AppIdentifier();

}  // namespace engine
