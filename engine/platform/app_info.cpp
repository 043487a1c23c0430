/*
 * The version is fixed at compile time, and a build that does not pass it stops.
 */
#include "engine/platform/app_info.h"

#ifndef WATTWAY_VERSION
#error "the build passes WATTWAY_VERSION (the CMake project version)"
#endif

namespace engine {

std::string_view AppVersion() { return WATTWAY_VERSION; }
std::string_view AppIdentifier() { return "com.sparkwellgo.wattway"; }

}  // namespace engine
