#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "source/paragraph_source.h"

namespace cardinex::cli {

// The text form in which paragraphs are shown to people and kept in reader fixtures: one line
// "index TAB alignment TAB font TAB text" per paragraph. In the text every character shows:
// tab, line break and page break as \t \v \f, a backslash as \\, other control characters as
// \xHH, and the no-break space, soft hyphen and non-breaking hyphen as \u00a0 \u00ad \u2011.
std::string ParagraphDumpLine(std::int32_t index, const SourceParagraph& paragraph);

// Text on one line of a terminal: a line break shows as " / ", tab and page break as \t and \f
// and other control characters as \xHH, as in the dump line; everything else as it is.
std::string OneLineText(std::string_view text);

// Every paragraph of the source in the text form, written one at a time, each forgotten by
// the source once written: the dump of a large document needs little more memory than its
// largest paragraph.
void WriteParagraphDump(ParagraphSource& source, std::ostream& out);

// Every paragraph of the source as a JSON array of {"text", "font", "alignment"} objects, and
// for a paragraph in a table cell "cell": {"table", "row", "cell"} (its TablePlace), one member
// a line, indented by one space a level, written as WriteParagraphDump writes. Bytes
// that are not UTF-8 show as U+FFFD, one for each broken sequence or stray byte: the dump is
// for looking, not for data.
void WriteParagraphJson(ParagraphSource& source, std::ostream& out);

}  // namespace cardinex::cli
