/*
 * Builds table shapes as a reader meets table structure, keeping a stack of open tables with the
 * innermost last. Each paragraph asks PlaceParagraph for its table, row and cell, and a missing
 * table row or cell is opened implicitly. Row ends collect cell marks and right edges in flat
 * vectors. Column spans and merges are resolved only at EndTable, where merged cells become
 * covered cells that point to their origin. Take closes any tables still open.
 */
#include "source/assembly/table_builder.h"

#include <algorithm>
#include <utility>

namespace cardinex {

void TableBuilder::StartTable() {
    TableShape table;
    // A nested table records as its parent the current cell of the enclosing table, opening that
    // cell if none is.
    if (!open_.empty()) table.Parent = PlaceParagraph();
    tables_.push_back(std::move(table));
    OpenTable open;
    open.Index = static_cast<std::int32_t>(tables_.size() - 1);
    open_.push_back(std::move(open));
}

void TableBuilder::StartRow() {
    if (open_.empty()) StartTable();
    // Starting a row while one is open ends the open row with no marks.
    if (Innermost().RowOpen) EndRow(false, {});
    OpenTable& open = Innermost();
    TableOf(open).Rows.emplace_back();
    open.RowOpen = true;
    open.CellOpen = false;
    open.CellsInRow = 0;
}

void TableBuilder::StartCell() {
    if (!RowOpen()) StartRow();
    OpenTable& open = Innermost();
    ++open.CellsInRow;
    open.CellOpen = true;
}

void TableBuilder::EndCell() {
    if (!open_.empty()) Innermost().CellOpen = false;
}

void TableBuilder::ReopenLastCell() {
    if (RowOpen() && Innermost().CellsInRow > 0) Innermost().CellOpen = true;
}

std::vector<std::int32_t> TableBuilder::StartColumns(std::span<const CellMark> marks,
                                                     std::size_t cells, std::int32_t first) {
    std::vector<std::int32_t> starts(cells);
    std::int32_t column = std::max(first, 0);
    for (std::size_t i = 0; i < cells; ++i) {
        starts[i] = column;
        column += i < marks.size() ? std::max(marks[i].ColumnSpan, 0) : 1;
    }
    return starts;
}

void TableBuilder::EndRow(bool header, const std::vector<CellMark>& marks,
                          const std::vector<std::int32_t>& rightEdges, std::int32_t gridBefore) {
    if (!RowOpen()) return;
    OpenTable& open = Innermost();
    TableRowShape& row = TableOf(open).Rows.back();
    row.Header = header;
    // A row has as many cells as were opened or as marks were given, whichever is more: 3 cells
    // opened with 4 marks gives 4.
    row.Cells.resize(std::max(static_cast<std::size_t>(open.CellsInRow), marks.size()));
    RowEnds& ends = open.Ends;
    ends.Marks.insert(ends.Marks.end(), marks.begin(), marks.end());
    ends.RightEdges.insert(ends.RightEdges.end(), rightEdges.begin(), rightEdges.end());
    // MarksEnd and EdgesEnd hold running totals, so row r's marks run from the previous row's end
    // to its own.
    ends.MarksEnd.push_back(ends.Marks.size());
    ends.EdgesEnd.push_back(ends.RightEdges.size());
    ends.GridBefore.push_back(gridBefore);
    open.RowOpen = false;
    open.CellOpen = false;
}

// Spans come from the union of every row's right edges. Rows with edges {100, 300} and {100, 200,
// 300} give the grid {100, 200, 300}. The first row then gets spans 1 and 2, and the second row
// gets 1, 1 and 1.
void TableBuilder::SpanByEdges(RowEnds& rows) {
    if (rows.RightEdges.empty()) return;
    std::vector<std::int32_t> edges = rows.RightEdges;
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (std::size_t row = 0; row < rows.Rows(); ++row) {
        const std::span<CellMark> marks = rows.MarksOf(row);
        const std::span<const std::int32_t> rightEdges = rows.EdgesOf(row);
        std::int32_t start = 0;
        for (std::size_t i = 0; i < marks.size() && i < rightEdges.size(); ++i) {
            // The grid columns up to the edge, its own included; a cell whose edge does not
            // pass the one before it has no width.
            const auto end = static_cast<std::int32_t>(
                std::lower_bound(edges.begin(), edges.end(), rightEdges[i]) - edges.begin() + 1);
            marks[i].ColumnSpan = std::max(end - start, 0);
            start = std::max(start, end);
        }
    }
}

void TableBuilder::ResolveRow(TableShape& table, std::int32_t rowIndex,
                              std::span<const CellMark> marks, std::int32_t gridBefore,
                              std::vector<std::int32_t>& startsAbove) {
    TableRowShape& row = table.Rows[static_cast<std::size_t>(rowIndex)];
    const std::size_t cells = row.Cells.size();
    for (std::size_t i = 0; i < cells && i < marks.size(); ++i) {
        // Every cell with a mark spans at least one column, even if its mark says zero.
        row.Cells[i].ColumnSpan = std::max(marks[i].ColumnSpan, 1);
    }

    // Starting columns are offset by gridBefore, and a zero-span mark takes no column.
    std::vector<std::int32_t> starts = StartColumns(marks, cells, gridBefore);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        TableCellShape& cell = row.Cells[i];
        // A horizontally continued cell adds its span to its origin: the cell before it, or that
        // cell's own origin when it is already covered in this row. Three merged cells therefore
        // fold into the first.
        if (marks[i].Horizontal == CellMerge::cmContinue && i > 0) {
            const TableCellShape& before = row.Cells[i - 1];
            const std::int32_t origin = before.Covered && before.OriginRow == rowIndex
                                            ? before.OriginCell
                                            : static_cast<std::int32_t>(i - 1);
            row.Cells[static_cast<std::size_t>(origin)].ColumnSpan +=
                std::max(marks[i].ColumnSpan, 0);
            cell = TableCellShape{cell.ColumnSpan, 1, true, rowIndex, origin};
        } else if (marks[i].Vertical == CellMerge::cmContinue && rowIndex > 0) {
            CoverFromAbove(table, rowIndex, static_cast<std::int32_t>(i), starts[i], startsAbove);
        }
    }
    // This row's starting columns become the row above for the next call, so rows must be resolved
    // top to bottom.
    startsAbove = std::move(starts);
}

void TableBuilder::CoverFromAbove(TableShape& table, std::int32_t row, std::int32_t cell,
                                  std::int32_t column,
                                  const std::vector<std::int32_t>& startsAbove) {
    // A vertical merge is matched by starting column: the cell above must start at the same grid
    // column.
    const auto above = std::find(startsAbove.begin(), startsAbove.end(), column);
    if (above == startsAbove.end()) return;  // nothing starts there: the cell stands alone
    const TableCellShape& upper = table.Rows[static_cast<std::size_t>(row - 1)]
                                      .Cells[static_cast<std::size_t>(above - startsAbove.begin())];
    std::int32_t originRow = row - 1;
    auto originCell = static_cast<std::int32_t>(above - startsAbove.begin());
    // Going through a covered upper cell to its origin makes the span grow on the first cell. An
    // origin in row 0 covered down to row 2 gets a RowSpan of at least 3.
    if (upper.Covered) {
        originRow = upper.OriginRow;
        originCell = upper.OriginCell;
    }
    TableCellShape& origin =
        table.Rows[static_cast<std::size_t>(originRow)].Cells[static_cast<std::size_t>(originCell)];
    origin.RowSpan = std::max(origin.RowSpan, row - originRow + 1);
    TableCellShape& covered =
        table.Rows[static_cast<std::size_t>(row)].Cells[static_cast<std::size_t>(cell)];
    covered.Covered = true;
    covered.OriginRow = originRow;
    covered.OriginCell = originCell;
}

void TableBuilder::EndTable() {
    if (open_.empty()) return;
    if (RowOpen()) EndRow(false, {});
    OpenTable& open = Innermost();
    SpanByEdges(open.Ends);
    std::vector<std::int32_t> starts;
    for (std::size_t row = 0; row < open.Ends.Rows(); ++row) {
        ResolveRow(TableOf(open), static_cast<std::int32_t>(row), open.Ends.MarksOf(row),
                   open.Ends.GridBefore[row], starts);
    }
    open_.pop_back();
}

// Marks supplied at the end replace those collected row by row. Rows without given marks take a
// default. The right edges are dropped, so SpanByEdges returns at once and spans come from the
// given marks alone. gridBefore is kept.
void TableBuilder::EndTable(const std::vector<TableRowMarks>& rows) {
    if (open_.empty()) return;
    if (RowOpen()) EndRow(false, {});
    OpenTable& open = Innermost();
    TableShape& table = TableOf(open);
    RowEnds ends;
    for (std::size_t row = 0; row < open.Ends.Rows(); ++row) {
        static const TableRowMarks kPlain;
        const TableRowMarks& given = row < rows.size() ? rows[row] : kPlain;
        TableRowShape& shape = table.Rows[row];
        shape.Header = given.Header;
        shape.Cells.resize(std::max(shape.Cells.size(), given.Cells.size()));
        ends.Marks.insert(ends.Marks.end(), given.Cells.begin(), given.Cells.end());
        ends.MarksEnd.push_back(ends.Marks.size());
        ends.EdgesEnd.push_back(0);
        ends.GridBefore.push_back(open.Ends.GridBefore[row]);
    }
    open.Ends = std::move(ends);
    EndTable();
}

// Outside any table a paragraph gets the default place.
TablePlace TableBuilder::PlaceParagraph() {
    if (open_.empty()) return {};
    if (!CellOpen()) StartCell();
    const OpenTable& open = Innermost();
    // The paragraph lies in the last row of the innermost table, in the cell most recently
    // started.
    return TablePlace{open.Index, static_cast<std::int32_t>(TableOf(open).Rows.size() - 1),
                      open.CellsInRow - 1};
}

std::vector<TableShape> TableBuilder::Take() {
    while (!open_.empty()) EndTable();
    // Open tables are closed innermost first, each resolved with the marks it collected.
    return std::exchange(tables_, {});
}

}  // namespace cardinex
