#include "core/progress.h"

#include <cmath>

namespace cardinex {

std::int32_t ProgressPercent(std::int64_t i, std::int64_t n) {
    if (n <= 0) return 0;
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return static_cast<std::int32_t>(
        std::nearbyint(static_cast<double>(i) / static_cast<double>(n) * 100.0));
}

}  // namespace cardinex
