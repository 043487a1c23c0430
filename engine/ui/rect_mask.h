#pragma once
// Clips everything under its object to its rectangle, for drawing and for touches (the viewport
// of a scroll view).
#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
