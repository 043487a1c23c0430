/*
 * Computes in 64 bits, where no result of two 32-bit operands can overflow, then clamps to the int
 * range before narrowing.
 */
#pragma once
// Coin arithmetic that stays inside 32 bits: a sum past the limit stops at it.
#include <cstdint>
#include <limits>

namespace coin_count {

inline int SaturatingAdd(int a, int b) {
    // The cast must come before the addition; adding as int would overflow before the check could
    // see it.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

inline int SaturatingSub(int a, int b) {
    // 0 minus the lowest int gives 2147483648, one past the limit, and returns 2147483647.
    const std::int64_t diff = static_cast<std::int64_t>(a) - b;
    if (diff > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (diff < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(diff);
}

inline int SaturatingMul(int a, int b) {
    // The largest magnitude is 2^62, which still fits.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

}  // namespace coin_count
