#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/law_content.h"

namespace cardinex::testing {

// A text as an output file holds it once read back: control characters and line breaks made
// blanks, runs of blanks made one, no blank at either end.
std::string NormalizedText(std::string_view text);

// Every non-empty text of the law in reading order, normalized: the title page's lines, then for
// each unit its heading line, its revision note and its lines. An e-book that holds the whole
// law yields exactly these from its paragraphs and headings.
std::vector<std::string> LawLines(const LawContent& content);

// The normalized texts without the empty ones.
std::vector<std::string> NonEmptyTexts(const std::vector<std::string>& texts);

}  // namespace cardinex::testing
