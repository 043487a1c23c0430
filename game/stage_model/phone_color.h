#pragma once
// The colour of a device, its plug and its cable (an index into the phone materials).
#include <cstdint>

enum class PhoneColor : std::int32_t { Blue = 0, Yellow = 1, Green = 2, Purple = 3, Pink = 4, Gray = 5 };
