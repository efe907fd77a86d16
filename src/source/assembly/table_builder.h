#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/table_shape.h"

namespace cardinex {

// How a cell takes part in a merge, as the formats mark it: the first cell of a merge, or one
// that continues the merge of the cell before it (horizontally) or above it (vertically).
enum class CellMerge : std::uint8_t { cmNone, cmFirst, cmContinue };

// What a reader knows of one cell of a row once the row ends.
struct CellMark {
    // Grid columns the cell takes by itself. A cell of no width (0) moves the next cell and
    // widens a merge by nothing, though standing alone it shows one column wide.
    std::int32_t ColumnSpan = 1;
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
// in the meantime is placed by PlaceParagraph. The merges are resolved when the table ends, when
// all its rows are known (cells placed by their edges need them all for the table's grid): a
// horizontal continuation widens the cell before it, a vertical one lengthens the cell above it
// that starts at the same grid column. The builder forgives what damaged documents do: a cell
// that is not closed is closed by its row's end, a row by its table's end, and a paragraph met in
// an open row outside any cell opens one.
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
    // Opens again the last cell of the open row, once closed, for the paragraph that the office
    // suite counts after the row's last cell: the mark that ends the row belongs to no cell of its
    // own, and is placed in that one.
    void ReopenLastCell();
    // Closes the open row with what the reader knows of its cells, one mark per cell in order; a
    // row with more cells than marks has plain cells after them, and one with more marks than
    // cells gets empty cells for them. A format that places cells by their edges rather than by
    // grid columns (Rich Text's \cellx, in twips) gives each marked cell's right edge instead of
    // its ColumnSpan: the table's grid then has a column end at each distinct edge of its rows,
    // and such a cell spans the columns from the end of the cell before it (or the row's start)
    // to its own edge, none when its edge does not pass that end. A row whose first cell starts
    // further right in the grid skips `gridBefore` grid columns first, which vertical merges
    // match by.
    void EndRow(bool header, const std::vector<CellMark>& marks,
                const std::vector<std::int32_t>& rightEdges = {}, std::int32_t gridBefore = 0);
    // Closes the innermost open table (and its open row) and returns to the cell that holds it.
    void EndTable();
    // The same, each of the table's rows first ended anew, with the cells it has, by what the
    // reader knows of it by now: rows[i] for row i, plain for a row past the list. A format that
    // gives each row its cells' left and right edges (Word's binary format) knows the table's
    // columns, and so each cell's span, only once the table ends.
    void EndTable(const std::vector<TableRowMarks>& rows);

    // The number of tables open, the innermost one nested that deep.
    std::int32_t Depth() const { return static_cast<std::int32_t>(open_.size()); }
    bool RowOpen() const { return !open_.empty() && open_.back().RowOpen; }
    bool CellOpen() const { return !open_.empty() && open_.back().CellOpen; }
    // The cells opened in the open row of the innermost table, 0 with no row open.
    std::int32_t CellsInRow() const { return RowOpen() ? open_.back().CellsInRow : 0; }

    // Where a paragraph ended now sits: the open cell of the innermost open table, or none.
    TablePlace PlaceParagraph();

    // Every table, each still open closed first; the builder is empty afterwards.
    std::vector<TableShape> Take();

private:
    // What the ends of a table's rows told, kept to resolve its merges when it ends: the marks
    // and the right edges of all its rows one after another (vectors of each row's own would
    // cost more than a short row holds), and where each row's marks and edges end.
    struct RowEnds {
        std::vector<CellMark> Marks;
        std::vector<std::int32_t> RightEdges;
        std::vector<std::size_t> MarksEnd;
        std::vector<std::size_t> EdgesEnd;
        std::vector<std::int32_t> GridBefore;  // one per row

        std::size_t Rows() const { return MarksEnd.size(); }
        std::span<CellMark> MarksOf(std::size_t row) {
            const std::size_t start = row > 0 ? MarksEnd[row - 1] : 0;
            return std::span(Marks).subspan(start, MarksEnd[row] - start);
        }
        std::span<const std::int32_t> EdgesOf(std::size_t row) const {
            const std::size_t start = row > 0 ? EdgesEnd[row - 1] : 0;
            return std::span(RightEdges).subspan(start, EdgesEnd[row] - start);
        }
    };

    struct OpenTable {
        std::int32_t Index = 0;  // into tables_
        bool RowOpen = false;
        bool CellOpen = false;
        std::int32_t CellsInRow = 0;  // cells opened in the open row
        RowEnds Ends;
    };

    OpenTable& Innermost() { return open_.back(); }
    const OpenTable& Innermost() const { return open_.back(); }
    TableShape& TableOf(const OpenTable& open) {
        return tables_[static_cast<std::size_t>(open.Index)];
    }
    const TableShape& TableOf(const OpenTable& open) const {
        return tables_[static_cast<std::size_t>(open.Index)];
    }
    // Gives the marks of cells placed by their edges the number of grid columns they span, the
    // grid having a column end at each distinct edge of the rows.
    static void SpanByEdges(RowEnds& rows);
    // The grid column at which each of a row's cells starts, by the cells' own spans, the first
    // at `first`.
    static std::vector<std::int32_t> StartColumns(std::span<const CellMark> marks,
                                                  std::size_t cells, std::int32_t first);
    // Sets the spans of a row's cells and resolves its merges; startsAbove holds the start
    // columns of the row above, and then this row's.
    static void ResolveRow(TableShape& table, std::int32_t row, std::span<const CellMark> marks,
                           std::int32_t gridBefore, std::vector<std::int32_t>& startsAbove);
    // Makes the cell a continuation of the one above it that starts at the same grid column
    // (startsAbove: the start columns of the row above), or leaves it alone when none does.
    static void CoverFromAbove(TableShape& table, std::int32_t row, std::int32_t cell,
                               std::int32_t column, const std::vector<std::int32_t>& startsAbove);

    std::vector<TableShape> tables_;
    std::vector<OpenTable> open_;
};

}  // namespace cardinex
