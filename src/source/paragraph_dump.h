#pragma once

#include <cstdint>
#include <string>

#include "source/paragraph_source.h"

namespace cardinex {

// The text form in which paragraphs are shown to people and kept in reader fixtures: one line
// "index TAB alignment TAB font TAB text" per paragraph. In the text every character shows:
// tab, line break and page break as \t \v \f, a backslash as \\, other control characters as
// \xHH, and the no-break space, soft hyphen and non-breaking hyphen as \u00a0 \u00ad \u2011.
std::string ParagraphDumpLine(std::int32_t index, const SourceParagraph& paragraph);

}  // namespace cardinex
