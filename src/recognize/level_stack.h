#pragma once

#include <cstdint>
#include <vector>

#include "core/content_item.h"

namespace cardinex {

// The kinds of the units open at a point of a law, outermost first; each kind stands in it at
// most once. There is no fixed hierarchy: a kind's level is its place in the order in which
// the kinds appeared since a shallower kind last cut the stack.
using TArrKindLawItem = std::vector<TKindLawItem>;

// The 0-based position of the first element equal to kind; -1 when there is none.
std::int32_t IndexOfKind(const TArrKindLawItem& stack, TKindLawItem kind);

// Sets the item's Level to the position of its kind in the stack. A kind not yet in the stack
// is appended; a kind already in it drops every kind after it.
void AssignLevel(TArrKindLawItem& stack, TContentItem& item);

}  // namespace cardinex
