#pragma once

#include <cstdint>

#include "source/paragraph_source.h"

namespace cardinex {

// Where the classic profile stops reading: the index of the empty paragraph just before the
// document's closing block of non-empty paragraphs (the signatures). Trailing empty paragraphs
// are skipped first, then that block. Paragraph 1 is never read here; a source of 0 or 1
// paragraphs gives its count. A paragraph is empty when its trimmed text is.
std::int32_t FindBodyEnd(ParagraphSource& source);

}  // namespace cardinex
