#pragma once
// The second interface kit's scene singleton: found in the active scene or made there on first
// use, on a new root object named after the type, like the framework's (framework_singleton.h).
#include "game/kit/framework_singleton.h"

namespace Cordane {

template <class T>
using SingletonComponent = VedazEvarav::SingletonComponent<T>;

}  // namespace Cordane
