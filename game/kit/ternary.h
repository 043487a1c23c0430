#pragma once
#include <cstdint>

namespace VedazEvarav {

// A yes/no answer that may not be known yet. Stored as its number.
enum class Ternary : std::int32_t { False = -1, Undefined = 0, True = 1 };

}  // namespace VedazEvarav
