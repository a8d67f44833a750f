#pragma once

#include <cmath>
#include <limits>

namespace pinforge {

template <typename Int>
Int truncateToInt(double value) {
    if (!std::isfinite(value)) return 0;
    const double truncated = std::trunc(value);
    if (truncated <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    // The maximum of a 64-bit type is not a double; compare against the next power of two instead.
    if (truncated >= std::ldexp(1.0, std::numeric_limits<Int>::digits))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(truncated);
}

}  // namespace pinforge
