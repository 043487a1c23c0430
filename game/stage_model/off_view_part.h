#pragma once
// Marks a part of a stage object that is out of the camera's view by design until the object acts
// (a movie screen rolled up above the room). The check that every stage fits the screen passes
// over it and everything under it.
#include "engine/core/component.h"

class OffViewPart final : public engine::Component {};
