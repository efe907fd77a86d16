#pragma once

#include <string>
#include <vector>

#include "source/paragraph_source.h"

namespace cardinex::testing {

// The cells of a table as text, row by row: "a" a plain cell, "a2" one spanning two columns,
// "a|3" one spanning three rows, "^r.c" one covered by the cell at row r, cell c; a heading row
// starts with "H:".
std::vector<std::string> TableLayout(const TableShape& table);

// A paragraph's place as "table.row.cell", or "-" outside tables.
std::string PlaceText(const TablePlace& place);

// The paragraphs' texts parted by " | ", each in a cell followed by "@table.row.cell".
std::string PlacedTexts(const std::vector<SourceParagraph>& paragraphs);

}  // namespace cardinex::testing
