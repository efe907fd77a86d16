#include "source/assembly/table_builder.h"

#include <algorithm>
#include <utility>

namespace cardinex {

void TableBuilder::StartTable() {
    TableShape table;
    if (!open_.empty()) table.Parent = PlaceParagraph();
    tables_.push_back(std::move(table));
    OpenTable open;
    open.index = static_cast<std::int32_t>(tables_.size() - 1);
    open_.push_back(std::move(open));
}

void TableBuilder::StartRow() {
    if (open_.empty()) StartTable();
    if (Innermost().rowOpen) EndRow(false, {});
    OpenTable& open = Innermost();
    TableOf(open).Rows.emplace_back();
    open.rowOpen = true;
    open.cellOpen = false;
    open.cellsInRow = 0;
}

void TableBuilder::StartCell() {
    if (!RowOpen()) StartRow();
    OpenTable& open = Innermost();
    ++open.cellsInRow;
    open.cellOpen = true;
}

void TableBuilder::EndCell() {
    if (!open_.empty()) Innermost().cellOpen = false;
}

std::vector<std::int32_t> TableBuilder::StartColumns(const std::vector<CellMark>& marks,
                                                     std::size_t cells) {
    std::vector<std::int32_t> starts(cells);
    std::int32_t column = 0;
    for (std::size_t i = 0; i < cells; ++i) {
        starts[i] = column;
        column += i < marks.size() ? std::max(marks[i].ColumnSpan, 1) : 1;
    }
    return starts;
}

void TableBuilder::EndRow(bool header, const std::vector<CellMark>& marks) {
    if (!RowOpen()) return;
    OpenTable& open = Innermost();
    TableShape& table = TableOf(open);
    ResolveRow(table, static_cast<std::int32_t>(table.Rows.size() - 1), header, marks,
               static_cast<std::size_t>(open.cellsInRow), open.previousStarts);
    open.rowOpen = false;
    open.cellOpen = false;
}

void TableBuilder::ResolveRow(TableShape& table, std::int32_t rowIndex, bool header,
                              const std::vector<CellMark>& marks, std::size_t cellsOpened,
                              std::vector<std::int32_t>& previousStarts) {
    const std::size_t cells = std::max(cellsOpened, marks.size());
    TableRowShape& row = table.Rows[static_cast<std::size_t>(rowIndex)];
    row.Header = header;
    row.Cells.resize(cells);
    for (std::size_t i = 0; i < cells && i < marks.size(); ++i) {
        row.Cells[i].ColumnSpan = std::max(marks[i].ColumnSpan, 1);
    }

    std::vector<std::int32_t> starts = StartColumns(marks, cells);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        TableCellShape& cell = row.Cells[i];
        if (marks[i].Horizontal == CellMerge::cmContinue && i > 0) {
            const TableCellShape& before = row.Cells[i - 1];
            const std::int32_t origin = before.Covered && before.OriginRow == rowIndex
                                            ? before.OriginCell
                                            : static_cast<std::int32_t>(i - 1);
            row.Cells[static_cast<std::size_t>(origin)].ColumnSpan += cell.ColumnSpan;
            cell = TableCellShape{cell.ColumnSpan, 1, true, rowIndex, origin};
        } else if (marks[i].Vertical == CellMerge::cmContinue && rowIndex > 0) {
            CoverFromAbove(table, rowIndex, static_cast<std::int32_t>(i), starts[i],
                           previousStarts);
        }
    }
    previousStarts = std::move(starts);
}

void TableBuilder::CoverFromAbove(TableShape& table, std::int32_t row, std::int32_t cell,
                                  std::int32_t column,
                                  const std::vector<std::int32_t>& startsAbove) {
    const auto above = std::find(startsAbove.begin(), startsAbove.end(), column);
    if (above == startsAbove.end()) return;  // nothing starts there: the cell stands alone
    const TableCellShape& upper = table.Rows[static_cast<std::size_t>(row - 1)]
                                      .Cells[static_cast<std::size_t>(above - startsAbove.begin())];
    std::int32_t originRow = row - 1;
    auto originCell = static_cast<std::int32_t>(above - startsAbove.begin());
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
    open_.pop_back();
}

void TableBuilder::EndTable(const std::vector<TableRowMarks>& rows) {
    if (open_.empty()) return;
    if (RowOpen()) EndRow(false, {});
    TableShape& table = TableOf(Innermost());
    std::vector<std::int32_t> previousStarts;
    for (std::size_t index = 0; index < table.Rows.size(); ++index) {
        std::vector<TableCellShape>& cells = table.Rows[index].Cells;
        cells.assign(cells.size(), TableCellShape{});
        static const TableRowMarks kPlain;
        const TableRowMarks& marks = index < rows.size() ? rows[index] : kPlain;
        ResolveRow(table, static_cast<std::int32_t>(index), marks.Header, marks.Cells, cells.size(),
                   previousStarts);
    }
    open_.pop_back();
}

TablePlace TableBuilder::PlaceParagraph() {
    if (open_.empty()) return {};
    if (!CellOpen()) StartCell();
    const OpenTable& open = Innermost();
    return TablePlace{open.index, static_cast<std::int32_t>(TableOf(open).Rows.size() - 1),
                      open.cellsInRow - 1};
}

std::vector<TableShape> TableBuilder::Take() {
    while (!open_.empty()) EndTable();
    return std::exchange(tables_, {});
}

}  // namespace cardinex
