#pragma once
// The game in a desktop window: the same scene as headless, real time, the mouse or a touch screen
// as the finger, stored values flushed after every frame, on suspend and on quit.
#include "app/arguments.h"

namespace app {

int RunWindowMode(const Arguments& args);

}  // namespace app
