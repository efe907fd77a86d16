#pragma once

#include <cstdint>
#include <vector>

#include "source/assembly/table_builder.h"
#include "source/html/html_elements.h"

namespace cardinex {

// The tables of a page, handed to a table builder as a browser lays them out: rows of cells
// with their colspan and rowspan, heading rows (those of a thead, and those of th cells only),
// a table in a cell nested in it.
//
// A cell that a rowspan from a row above covers has no element of its own; it is added, as a
// vertical continuation of the cell above, where its row reaches its grid column, and an empty
// cell fills the gap before one that stands past a row's last cell. A rowspan ends with its row
// group (thead, tbody, tfoot), as browsers end it; rowspan=0 reaches to the group's end. Such
// cells cost the page no bytes, so a short page could make more of them than memory holds: past
// a budget, rowspans cover no more cells, and end where they are.
//
// A page may put text, or whole blocks, between the cells and rows of a table. Such content
// stays in the cell before it: a cell stays open in the builder until the next one starts, and
// a row until the next one starts or the table ends. A table opens in the builder only with its
// first cell, so that a caption before its rows stays outside it; a row that has no cell, not
// even a covered one, is left out.
class HtmlTables {
public:
    // At most mostCovered cells are added for rowspans.
    HtmlTables(TableBuilder& builder, std::size_t mostCovered)
        : builder_(builder), coveredLeft_(mostCovered) {}

    // An element of the part starts, with its attributes as the parser gives them; false where
    // it takes no part in a table (a row or cell outside every table, or a row inside a cell),
    // and then its end is not to be told.
    bool Start(HtmlTablePart part, const char* const* attributes);
    void End(HtmlTablePart part);

private:
    // A cell that reaches from its row into rows below: its grid columns, and the rows it has
    // still to cover after the one it reaches into.
    struct Span {
        std::int32_t Column = 0;
        std::int32_t Width = 1;
        std::int32_t RowsLeft = 0;
    };

    struct OpenTable {
        bool Opened = false;  // in the builder, by its first cell
        bool HeadingGroup = false;
        bool InRow = false;
        bool InCell = false;
        // The open row.
        bool RowOpened = false;  // in the builder
        bool RowHasCell = false;
        bool AllHeadingCells = true;
        std::int32_t Column = 0;      // where its next cell starts
        std::size_t NextSpan = 0;     // the first of Spans that its cells have not yet passed
        std::vector<Span> Spans;      // cells of rows above that reach into it, by column
        std::vector<Span> NewSpans;   // its own cells that reach into rows below
        std::vector<CellMark> Marks;  // its cells, or those of the row that waits
        // The row ended last, still open in the builder.
        bool RowWaiting = false;
        bool WaitingHeader = false;
    };

    void EndTable();
    bool StartRowGroup(bool heading);
    void EndRowGroup();
    bool StartRow();
    void EndRow();
    bool StartCell(bool heading, const char* const* attributes);

    void OpenRow(OpenTable& table);
    void CloseWaitingRow(OpenTable& table);
    void AddCell(OpenTable& table, const CellMark& mark);
    void CoverColumns(OpenTable& table, bool toRowEnd);
    static void AdvanceSpans(OpenTable& table);

    TableBuilder& builder_;
    std::size_t coveredLeft_;
    std::vector<OpenTable> open_;
};

}  // namespace cardinex
