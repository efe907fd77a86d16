#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/law_content.h"

namespace cardinex {

struct BookTable;

// One part of what a cell holds, in the document's order: a line of the unit, or a table
// nested in the cell.
struct CellPart {
    std::int32_t Line = -1;   // into the unit's Lines; -1 for a nested table
    std::int32_t Table = -1;  // the nested table, into the cell's Tables
};

// A cell as the e-books write it: it holds the lines of the cells its merge covers after its
// own, and spans no row past the table's last written row.
struct BookCell {
    std::int32_t ColumnSpan = 1;
    std::int32_t RowSpan = 1;
    std::vector<CellPart> Parts;
    std::vector<BookTable> Tables;
};

struct BookRow {
    bool Header = false;          // a heading row: its cells are heading cells
    std::vector<BookCell> Cells;  // the cells no merge covers, in order
};

struct BookTable {
    std::vector<BookRow> Rows;
};

// A table written in a unit's body in the place of the unit's lines FirstLine to EndLine - 1.
struct TableRun {
    std::int32_t Item = 0;  // the unit's position in the content list
    std::int32_t FirstLine = 0;
    std::int32_t EndLine = 0;
    BookTable Table;
};

// The tables of a law as the e-books write them. A table of the document is written as a table
// where its lines (those of the tables nested in it included) follow one another in one unit's
// body, not on the title page; where they lie in at least two rows; and where it does not reach
// into the closing block that the recognition left unread. It holds its rows from the first to
// the last that has a line, the empty rows between them included (not those that merges from
// above cover whole), and the tables nested in it in their cells. Every other table is one that
// lays text out (a row of signatures, the frame of a page, a table cut by a paragraph), and its
// lines stay the paragraphs they are; a table nested in it is judged on its own. A table of the
// main text with no table nested in it whose rows the recognition parts among units (its rows
// hold headings) is written in each unit whose share of it is such a run. A line whose
// cell lies outside the document's tables counts as no table's.
class BookTables {
public:
    BookTables() = default;
    explicit BookTables(const LawContent& content);

    // The tables of the item at that position, in the order of their lines; none for most.
    std::span<const TableRun> Of(std::int32_t item) const;

private:
    std::vector<TableRun> runs_;  // by item, then by first line
};

// Goes through an item's lines in order, calling line(index) for each line outside the tables
// and table(run) once in the place of each table's lines.
template <typename LineWriter, typename TableWriter>
void ForEachBodyPart(const TContentItem& item, std::span<const TableRun> tables, LineWriter&& line,
                     TableWriter&& table) {
    auto next = tables.begin();
    const auto count = static_cast<std::int32_t>(item.Lines.size());
    for (std::int32_t i = 0; i < count;) {
        if (next != tables.end() && next->FirstLine == i) {
            table(*next);
            i = next->EndLine;
            ++next;
        } else {
            line(i);
            ++i;
        }
    }
}

}  // namespace cardinex
