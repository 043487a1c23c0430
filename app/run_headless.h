#pragma once
// The headless runner: builds the run from the arguments, steps it and writes the state.
#include "app/arguments.h"
#include "app/exit_status.h"

namespace app {

int RunHeadlessMode(const Arguments& args);

}  // namespace app
