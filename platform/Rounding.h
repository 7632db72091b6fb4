#pragma once

#include <cmath>
#include <limits>

namespace kivra::platform {

// Every computed position becomes the nearest integer, a half going to the
// even neighbour (2.5 -> 2, 3.5 -> 4), clamped to the int range.
inline int nearest(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    const double r = std::nearbyint(value); // the default rounding mode: ties to even
    return r <= lo   ? std::numeric_limits<int>::min()
           : r >= hi ? std::numeric_limits<int>::max()
                     : static_cast<int>(r);
}

} // namespace kivra::platform
