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

// How an e-book holds a table cell's lines: each as a text of its own (the EPUB's paragraphs),
// or all as one text (the strict FB2's cells).
enum class CellTexts { ctLines, ctCells };

// LawLines as the e-books hold them: each table that BookTables writes row by row and cell by
// cell, a cell's lines (those of the tables nested in it included) as the cells ask.
std::vector<std::string> BookLines(const LawContent& content, CellTexts cells);

// The normalized texts without the empty ones.
std::vector<std::string> NonEmptyTexts(const std::vector<std::string>& texts);

}  // namespace cardinex::testing
