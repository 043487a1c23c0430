/*
 * Names the program's exit codes, from success to bad data.
 */
#pragma once

namespace app {

enum ExitStatus { kExitOk = 0, kExitFailure = 1, kExitBadArgument = 2, kExitBadData = 3 };

}  // namespace app
