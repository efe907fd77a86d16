#pragma once

#include <cstdint>

namespace cardinex {

// Position i of n as a percentage from 0 to 100: i / n * 100 in floating point, rounded to the
// nearest integer with an exact half going to the even neighbour (so 8 steps give 12, 25, 38,
// 50, 62, 75, 88, 100). n <= 0 gives 0.
std::int32_t ProgressPercent(std::int64_t i, std::int64_t n);

}  // namespace cardinex
