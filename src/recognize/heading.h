#pragma once

#include <string_view>

#include "core/content_item.h"

namespace cardinex {

// The kind of unit whose heading the text is, kliNone for any other text: the first kind whose
// word begins the trimmed text, ignoring case, provided the text holds ". " anywhere. No word
// boundary is needed after the word, so "Статьями 5. ..." counts as an article.
TKindLawItem HeadingKind(std::string_view text);

// Splits a new heading item whose Caption holds the whole trimmed heading and whose Kind is set.
// After the kind's word, Number is what stands before the first blank, less one trailing ".",
// and Caption the rest, both trimmed. Without a blank, Number is empty and Caption is the rest.
void SplitHeading(TContentItem& item);

}  // namespace cardinex
