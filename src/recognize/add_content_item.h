#pragma once

#include <memory>
#include <string_view>

#include "core/law_content.h"
#include "recognize/level_stack.h"

namespace cardinex {

// Appends the item of a recognised heading to the content list and returns it: text is the
// heading's trimmed text, split into Number and Caption; its Level comes from the stack.
TContentItem& AddContentItem(LawContent& content, TArrKindLawItem& stack, std::string_view text,
                             TKindLawItem kind);

// Appends a unit item whose Kind, Number and Caption are set, with its Level from the stack.
TContentItem& AppendUnit(LawContent& content, TArrKindLawItem& stack,
                         std::unique_ptr<TContentItem> item);

}  // namespace cardinex
