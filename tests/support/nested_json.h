#pragma once
// JSON texts for the depth tests.
#include <cstddef>
#include <string>

namespace wattway_test {

// `levels` lists, one inside the other.
inline std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']');
}

}  // namespace wattway_test
