#pragma once

#include <cstdint>
#include <vector>

#include "core/table_shape.h"

namespace cardinex {

// How a cell takes part in a merge, as the formats mark it: the first cell of a merge, or one
// that continues the merge of the cell before it (horizontally) or above it (vertically).
enum class CellMerge : std::uint8_t { cmNone, cmFirst, cmContinue };

// What a reader knows of one cell of a row once the row ends.
struct CellMark {
    std::int32_t ColumnSpan = 1;  // grid columns the cell takes by itself
    CellMerge Horizontal = CellMerge::cmNone;
    CellMerge Vertical = CellMerge::cmNone;
};

// What a reader knows of a row once its table ends.
struct TableRowMarks {
    bool Header = false;
    std::vector<CellMark> Cells;
};

// Builds the tables of a document as a reader meets them: tables, their rows and cells open and
// close in document order, a table opened inside an open cell nests in it. Each paragraph ended
// in the meantime is placed by PlaceParagraph. The merges are resolved as each row ends (or, where
// the reader says so, anew as its table ends): a horizontal continuation widens the cell before
// it, a vertical one lengthens the cell above it that starts at the same grid column. The builder
// forgives what damaged documents do: a cell that is not closed is closed by its row's end, a row
// by its table's end, and a paragraph met in an open row outside any cell opens one.
class TableBuilder {
public:
    // Opens a table in the cell now open, or among the main text when none is.
    void StartTable();
    // Opens a row of the innermost open table; with no table open, opens one first.
    void StartRow();
    // Opens a cell in the open row; with no row open, opens one first.
    void StartCell();
    // Closes the open cell, if any.
    void EndCell();
    // Closes the open row with what the reader knows of its cells, one mark per cell in order; a
    // row with more cells than marks has plain cells after them, and one with more marks than
    // cells gets empty cells for them.
    void EndRow(bool header, const std::vector<CellMark>& marks);
    // Closes the innermost open table (and its open row) and returns to the cell that holds it.
    void EndTable();
    // The same, each of the table's rows first ended anew, with the cells it has, by what the
    // reader knows of it by now: rows[i] for row i, plain for a row past the list. A format that
    // gives each row its cells' edges knows the table's columns, and so each cell's span, only
    // once the table ends.
    void EndTable(const std::vector<TableRowMarks>& rows);

    // The number of tables open, the innermost one nested that deep.
    std::int32_t Depth() const { return static_cast<std::int32_t>(open_.size()); }
    bool RowOpen() const { return !open_.empty() && open_.back().rowOpen; }
    bool CellOpen() const { return !open_.empty() && open_.back().cellOpen; }

    // Where a paragraph ended now sits: the open cell of the innermost open table, or none.
    TablePlace PlaceParagraph();

    // Every table, each still open closed first; the builder is empty afterwards.
    std::vector<TableShape> Take();

private:
    struct OpenTable {
        std::int32_t index = 0;  // into tables_
        bool rowOpen = false;
        bool cellOpen = false;
        std::int32_t cellsInRow = 0;               // cells opened in the open row
        std::vector<std::int32_t> previousStarts;  // start columns of the row ended last
    };

    OpenTable& Innermost() { return open_.back(); }
    const OpenTable& Innermost() const { return open_.back(); }
    TableShape& TableOf(const OpenTable& open) {
        return tables_[static_cast<std::size_t>(open.index)];
    }
    const TableShape& TableOf(const OpenTable& open) const {
        return tables_[static_cast<std::size_t>(open.index)];
    }
    // Gives the row its header flag, as many cells as it opened (or more for more marks), and the
    // marks' spans and merges; previousStarts holds the start columns of the row above, and then
    // this row's.
    static void ResolveRow(TableShape& table, std::int32_t row, bool header,
                           const std::vector<CellMark>& marks, std::size_t cellsOpened,
                           std::vector<std::int32_t>& previousStarts);
    // The grid column at which each of a row's cells starts, by the cells' own spans.
    static std::vector<std::int32_t> StartColumns(const std::vector<CellMark>& marks,
                                                  std::size_t cells);
    // Makes the cell a continuation of the one above it that starts at the same grid column
    // (startsAbove: the start columns of the row above), or leaves it alone when none does.
    static void CoverFromAbove(TableShape& table, std::int32_t row, std::int32_t cell,
                               std::int32_t column, const std::vector<std::int32_t>& startsAbove);

    std::vector<TableShape> tables_;
    std::vector<OpenTable> open_;
};

}  // namespace cardinex
