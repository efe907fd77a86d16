#pragma once

#include <string>
#include <vector>

#include "core/table_shape.h"

namespace cardinex::testing {

// The cells of a table as text, row by row: "a" a plain cell, "a2" one spanning two columns,
// "a|3" one spanning three rows, "^r.c" one covered by the cell at row r, cell c; "H:" before
// a heading row.
std::vector<std::string> TableLayout(const TableShape& table);

}  // namespace cardinex::testing
