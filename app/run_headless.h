#pragma once
// The headless runner: builds the run from the arguments, steps it and writes the state.
#include "app/arguments.h"

namespace app {

enum ExitStatus { kExitOk = 0, kExitFailure = 1, kExitBadArgument = 2, kExitBadData = 3 };

int RunHeadlessMode(const Arguments& args);

}  // namespace app
