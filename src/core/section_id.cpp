/*
 * Builds each unit's identifier from the law number and the latest number seen at each level down
 * to the unit's own.
 */
#include "core/section_id.h"

#include <algorithm>

#include "core/error.h"

namespace cardinex {

std::string SectionIdPath::Next(const TContentItem& item) {
    if (item.Level < 0 || item.Level > kMaxLevel) {
        throw Error(HeadingLine(item) + ": nesting level " + std::to_string(item.Level) +
                    " is outside 0 to " + std::to_string(kMaxLevel));
    }
    const auto level = static_cast<std::size_t>(item.Level);
    // Deeper levels keep stale numbers, but a unit reads them only after one at its depth
    // overwrites them.
    numbers_[level] = item.Number;
    std::replace(numbers_[level].begin(), numbers_[level].end(), '.', '_');

    std::string id = lawNumber_;
    for (std::size_t k = 0; k <= level; ++k) id.append(".").append(numbers_[k]);
    return id;
}

}  // namespace cardinex
