#pragma once

#include <string>

#include "core/book_tables.h"
#include "core/law_content.h"
#include "core/status_sink.h"
#include "epub/book_layout.h"

namespace cardinex::epub {

inline constexpr const char* kTitlePageFile = "title.xhtml";

// The title page: the lines of the title item, centred, inside a section marked as the title
// page.
std::string TitlePageXhtml(const LawContent& content);

// One content document of the layout: each unit's heading line as h1 to h6 by its level (deeper
// ones h6 with the class "level-N"), the unit's id on the heading, its revision note and every line
// that is one (IsRevisionNote) as a paragraph of the class "revision-note", the other lines as
// paragraphs (an empty line one of the class "empty-line") and its tables as tables in the
// place of their lines, then its nested units when the part includes them. Reports each unit's
// heading line and the progress of itemCount items to sink. The document is written into the
// memory of `room`, the bytes of an earlier one that are no longer needed.
std::string ContentDocumentXhtml(const ContentDocument& document, const BookLayout& layout,
                                 std::int32_t itemCount, const BookTables& tables, StatusSink& sink,
                                 std::string room = {});

}  // namespace cardinex::epub
