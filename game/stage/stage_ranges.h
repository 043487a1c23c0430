#pragma once
// The range each number of a stage file must lie in. The loader takes one for every numeric
// field and every placement parameter, so a number that would overflow the arithmetic it feeds
// (a rope of 3.4e38 turned into a particle count) is refused at load, naming the entry. A new
// field picks one of these, or adds its own here.
#include <cstddef>
#include <string>

struct NumberRange {
    float min = 0.0f;
    float max = 0.0f;
    bool minExcluded = false;  // "greater than min"

    bool Contains(float v) const { return (minExcluded ? v > min : v >= min) && v <= max; }
    // "must be from -500 to 500", "must be greater than 0 and at most 100"
    std::string Rule() const;
};

namespace stage_ranges {

// Stage units from the stage's root; the camera shows about ten either way.
inline constexpr NumberRange kPosition{-500.0f, 500.0f};
// Euler degrees.
inline constexpr NumberRange kRotation{-720.0f, 720.0f};
inline constexpr NumberRange kRopeLength{0.0f, 100.0f, true};
// A full width, height or depth.
inline constexpr NumberRange kSize{0.0f, 100.0f, true};
inline constexpr NumberRange kCameraDistance{-500.0f, 500.0f};
inline constexpr NumberRange kStageDistance{0.0f, 1000.0f, true};
// Units per second of something that moves by itself (a mouse's walk, a car's drive).
inline constexpr NumberRange kSpeed{0.0f, 50.0f, true};
// A placement parameter that names none of its own.
inline constexpr NumberRange kAnyNumber{-1000.0f, 1000.0f};

// The longest list of each kind in one stage. Building and checking a stage grows with the square
// of the objects piled at one spot; at these bounds the largest stage is checked in well under a
// second.
inline constexpr std::size_t kMaxListLength = 32;

}  // namespace stage_ranges
