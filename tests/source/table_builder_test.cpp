/*
 * Drives TableBuilder directly, or through a ParagraphAssembler, with the same calls a reader
 * makes: start and end tables, rows and cells, then hand each row's marks to EndRow or EndTable.
 * TableLayout then renders each finished shape as one string per row for comparison. In the
 * expected layouts, "a2" spans two grid columns, "a|2" spans two rows, "^r.c" is covered by the
 * cell at row r, column c, and "H:" marks a heading row.
 */
#include "source/assembly/table_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/assembly/paragraph_assembler.h"
#include "table_layout.h"

namespace cardinex {
namespace {

using testing::TableLayout;

// Rows of `cells` cells, each row ended with the given marks.
TableShape BuildRows(const std::vector<std::vector<CellMark>>& rows, bool headerFirst = false) {
    // The cells are started and ended empty, because only the marks given to EndRow shape the row.
    // Take().at(0) throws if no table was built.
    TableBuilder tables;
    tables.StartTable();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        tables.StartRow();
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            tables.StartCell();
            tables.EndCell();
        }
        tables.EndRow(headerFirst && r == 0, rows[r]);
    }
    tables.EndTable();
    return tables.Take().at(0);
}

// The first field is the number of grid columns the cell takes (kWide gives "a2"), then the
// horizontal merge, then the vertical one.
constexpr CellMark kPlain{};
constexpr CellMark kWide{2, CellMerge::cmNone, CellMerge::cmNone};
constexpr CellMark kRight{1, CellMerge::cmFirst, CellMerge::cmNone};
constexpr CellMark kOnRight{1, CellMerge::cmContinue, CellMerge::cmNone};
constexpr CellMark kDown{1, CellMerge::cmNone, CellMerge::cmFirst};
constexpr CellMark kOnDown{1, CellMerge::cmNone, CellMerge::cmContinue};
constexpr CellMark kWideOnDown{2, CellMerge::cmNone, CellMerge::cmContinue};

TEST(TableBuilder, ResolvesMergesRowByRow) {
    struct Case {
        const char* name;
        std::vector<std::vector<CellMark>> rows;
        std::vector<std::string> layout;
    };
    const Case cases[] = {
        {"plain", {{kPlain, kPlain}, {kPlain, kPlain}}, {"a a", "a a"}},
        {"horizontal merge of three",
         {{kRight, kOnRight, kOnRight}, {kPlain, kPlain, kPlain}},
         {"a3 ^0.0 ^0.0", "a a a"}},
        {"vertical merge over three rows",
         {{kDown, kPlain}, {kOnDown, kPlain}, {kOnDown, kPlain}},
         {"a|3 a", "^0.0 a", "^0.0 a"}},
        {"vertical merge of a wide cell, found by its grid column",
         {{kPlain, kWide}, {kPlain, kWideOnDown}},
         {"a a2|2", "a ^0.1"}},
        {"a continuation with nothing above at its column stands alone",
         {{kWide}, {kPlain, kOnDown}},
         {"a2", "a a"}},
        {"a vertical continuation in the first row stands alone", {{kOnDown, kPlain}}, {"a a"}},
    };
    // In the wide-cell case, row 1's kWideOnDown stands at grid column 1, where row 0's wide cell
    // starts, so it joins that cell. In the case before it, row 1's continuation also stands at
    // column 1, but row 0's wide cell starts at column 0, so nothing matches.
    for (const Case& c : cases) EXPECT_EQ(TableLayout(BuildRows(c.rows)), c.layout) << c.name;

    // Only row 0 is passed as a heading, so only the first row gets "H:".
    EXPECT_EQ(TableLayout(BuildRows({{kPlain}, {kPlain}}, true)),
              (std::vector<std::string>{"H:a", "a"}));
}

// Cells placed by their edges span the grid columns that the edges of all the table's rows make,
// a later row's included, and a vertical continuation finds the cell above by those columns.
TEST(TableBuilder, SpansCellsPlacedByTheirEdges) {
    struct Cell {
        std::int32_t edge;
        CellMark mark;
    };
    // The edges 1000, 2000 and 3000 make three grid columns. Row 0's edge at 2000 covers columns 0
    // and 1. Row 3's first cell reaches 3000 and takes all three columns. Its second cell, at
    // 1000, lies behind that and gets no width. In row 4 the continuation on the same edge adds no
    // column, so "a2" stays two wide.
    const std::vector<std::vector<Cell>> rows{
        {{2000, kPlain}, {3000, kDown}},
        {{1000, kPlain}, {2000, kPlain}, {3000, kOnDown}},
        {{1000, kRight}, {2000, kOnRight}, {3000, kPlain}},
        {{3000, kPlain}, {1000, kPlain}},                    // a cell whose edge falls has no width
        {{2000, kRight}, {2000, kOnRight}, {3000, kPlain}},  // nor a continuation on the same edge
    };
    TableBuilder tables;
    tables.StartTable();
    for (const std::vector<Cell>& row : rows) {
        tables.StartRow();
        std::vector<CellMark> marks;
        std::vector<std::int32_t> edges;
        for (const Cell& cell : row) {
            tables.StartCell();
            tables.EndCell();
            marks.push_back(cell.mark);
            edges.push_back(cell.edge);
        }
        // The edges go to EndRow beside the marks, one for each cell.
        tables.EndRow(false, marks, edges);
    }
    EXPECT_EQ(TableLayout(tables.Take().at(0)),
              (std::vector<std::string>{"a2 a|2", "a a ^0.1", "a2 ^2.0 a", "a3 a", "a2 ^4.0 a"}));
}

// A row that skips grid columns before its first cell (as w:gridBefore does) matches its
// vertical merges by the grid column its cells stand at, not by their place in the row.
TEST(TableBuilder, MatchesVerticalMergesPastSkippedGridColumns) {
    TableBuilder tables;
    tables.StartTable();
    tables.StartRow();
    tables.StartCell();
    tables.StartCell();
    tables.EndRow(false, {kPlain, kDown});
    tables.StartRow();
    tables.StartCell();
    // The trailing 1 skips one grid column, so the lone continuation stands at column 1, under the
    // kDown cell.
    tables.EndRow(false, {kOnDown}, {}, 1);
    EXPECT_EQ(TableLayout(tables.Take().at(0)), (std::vector<std::string>{"a a|2", "^0.1"}));
}

TEST(TableBuilder, EndsRowsAnewWhenTheTableEnds) {
    TableBuilder tables;
    tables.StartTable();
    for (int row = 0; row < 3; ++row) {
        tables.StartRow();
        tables.StartCell();
        tables.StartCell();
        // Rows 1 and 2 are never ended here.
        if (row == 0) tables.EndRow(false, {kRight, kOnRight});
    }
    // The definitions passed to EndTable replace row 0's own marks. Row 2 has no definition and
    // comes out plain.
    tables.EndTable({{true, {kDown, kPlain}}, {false, {kOnDown, kWide}}});
    EXPECT_EQ(TableLayout(tables.Take().at(0)),
              (std::vector<std::string>{"H:a|2 a", "^0.0 a2", "a a"}));
}

TEST(TableBuilder, PlacesParagraphsInTheInnermostCellAndNestsTables) {
    std::vector<std::string> fonts{"Arial"};
    ParagraphAssembler assembler(fonts);
    TableBuilder& tables = assembler.Tables();
    auto paragraph = [&](const char* text) {
        assembler.TextInFont(0) += text;
        assembler.EndParagraph(0, alLeft);
    };
    paragraph("before");
    tables.StartTable();
    tables.StartRow();
    tables.StartCell();
    paragraph("outer 0.0");
    tables.EndCell();
    tables.StartCell();
    tables.StartTable();  // nested in cell 0.1
    // No row or cell was started in the nested table, so the paragraph opens them.
    paragraph("inner, its row and cell opened by the paragraph");
    tables.EndTable();
    paragraph("outer 0.1 again");
    tables.EndCell();
    // Puts the row's end mark back in cell 0.1, as places[4] expects.
    tables.ReopenLastCell();
    paragraph("the row's end mark, in its last cell");
    tables.EndRow(false, {});
    tables.EndTable();
    paragraph("after");

    const std::vector<SourceParagraph> paragraphs = assembler.TakeParagraphs();
    // Each place reads as table, row and cell. An empty place is main text.
    const std::vector<TablePlace> places{{}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {}};
    ASSERT_EQ(paragraphs.size(), places.size());
    for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(paragraphs[i].Place, places[i]) << i;

    const std::vector<TableShape> shapes = assembler.TakeTables();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_FALSE(shapes[0].Parent.InTable());
    EXPECT_EQ(shapes[1].Parent, (TablePlace{0, 0, 1}));
    EXPECT_EQ(TableLayout(shapes[0]), (std::vector<std::string>{"a a"}));
    EXPECT_EQ(TableLayout(shapes[1]), (std::vector<std::string>{"a"}));
}

TEST(TableBuilder, ClosesWhatADamagedDocumentLeavesOpen) {
    TableBuilder tables;
    // With no table open, this opens a table and a row. The StartTable call then nests a second
    // table in that cell.
    tables.StartCell();  // opens a table and a row first
    tables.StartTable();
    tables.StartCell();
    // Take closes whatever is left open, so both tables come back and the depth returns to the
    // main text.
    const std::vector<TableShape> shapes = tables.Take();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(TableLayout(shapes[0]), (std::vector<std::string>{"a"}));
    EXPECT_EQ(shapes[1].Parent, (TablePlace{0, 0, 0}));
    EXPECT_EQ(tables.Depth(), 0);
    EXPECT_FALSE(tables.PlaceParagraph().InTable());
}

}  // namespace
}  // namespace cardinex
