#pragma once

#include <cstdint>
#include <vector>

namespace cardinex {

// Where a paragraph sits in a table: the table's index among the document's tables, and the row
// of that table and the cell of that row, all counted from 0. A paragraph outside every table
// has none; one in a table nested in a cell names the innermost table.
struct TablePlace {
    std::int32_t Table = -1;
    std::int32_t Row = 0;
    std::int32_t Cell = 0;

    bool InTable() const { return Table >= 0; }
    bool operator==(const TablePlace&) const = default;
};

// One cell of a row as the document lays it out. A cell that a merge covers (the continuation of
// a horizontal merge, or a cell below the first of a vertical one) keeps its place, so that the
// paragraphs the document keeps in it still name it, and says which cell covers it; the covering
// cell spans it.
struct TableCellShape {
    std::int32_t ColumnSpan = 1;  // grid columns taken, merged continuations included
    std::int32_t RowSpan = 1;     // rows taken, the vertical continuations below included
    bool Covered = false;
    std::int32_t OriginRow = 0;  // the covering cell, when Covered
    std::int32_t OriginCell = 0;
};

struct TableRowShape {
    bool Header = false;  // repeated at the top of each page: the table's heading row
    std::vector<TableCellShape> Cells;
};

// A table of the document: its rows, and for a table nested in a cell, that cell.
struct TableShape {
    TablePlace Parent;  // none for a table of the main text
    std::vector<TableRowShape> Rows;
};

}  // namespace cardinex
