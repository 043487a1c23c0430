#pragma once
// `wattway --check-content`: loads and checks every stage file, pack and pattern of the content
// folder, then builds each stage once in a headless scene and checks that it came out as its data
// says (every device, plug, socket and other object made, no error logged). Prints what it found;
// exit status 0 when everything is sound, 3 when some data is invalid.
#include "app/arguments.h"

namespace app {

int RunCheckContent(const Arguments& args);

}  // namespace app
