/*
 * Sets each unit's level from a stack of kinds that carries over between calls, so items must come
 * in document order for their levels to follow the law's nesting.
 */
#include "recognize/level_stack.h"

#include <algorithm>

namespace cardinex {

std::int32_t IndexOfKind(const TArrKindLawItem& stack, TKindLawItem kind) {
    const auto found = std::find(stack.begin(), stack.end(), kind);
    return found == stack.end() ? -1 : static_cast<std::int32_t>(found - stack.begin());
}

void AssignLevel(TArrKindLawItem& stack, TContentItem& item) {
    const std::int32_t position = IndexOfKind(stack, item.Kind);
    if (position < 0) {
        stack.push_back(item.Kind);
        item.Level = static_cast<std::int32_t>(stack.size()) - 1;
    } else {
        item.Level = position;
        // A repeated kind closes every deeper one: with Part, Chapter, Article open, a new Chapter
        // gets level 1 and leaves Part, Chapter.
        stack.resize(static_cast<std::size_t>(position) + 1);
    }
}

}  // namespace cardinex
