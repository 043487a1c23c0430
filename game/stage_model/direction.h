#pragma once
// The side a plug's pins face. It decides the plug's tilt while dragged and after it is dropped.
#include <cstdint>

enum class Direction : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3, Foward = 4, Back = 5, Center = 6 };
