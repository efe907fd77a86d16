/*
 * Checks how BookTables chooses which tables of a law are written into the book and which rows of
 * each it keeps. Each case builds a small law with Law and places its lines in table cells through
 * ItemPlace entries. Runs prints every chosen table as item, first line and end line, and Rows
 * prints a kept table's rows with each cell's spans and lines.
 */
#include "core/book_tables.h"

#include <gtest/gtest.h>

#include "test_law.h"

namespace cardinex {
namespace {

using testing::PlainTable;

// One line placement added to one item: place gives the line's index within the item, then a
// table, row and cell index.
struct ItemPlace {
    std::int32_t item;
    LinePlace place;
};

// A title page of two lines and two units of four lines each, the lines in the cells given.
LawContent Law(std::vector<TableShape> tables, const std::vector<ItemPlace>& places,
               std::vector<std::int32_t> closingBlockTables = {}) {
    LawContent content = testing::TestLaw("1.FZ", {"t", "u"},
                                          {{0, kliChapter, "1", "A", "", {"a", "b", "c", "d"}},
                                           {0, kliChapter, "2", "B", "", {"e", "f", "g", "h"}}});
    content.Tables = std::move(tables);
    content.ClosingBlockTables = std::move(closingBlockTables);
    for (const ItemPlace& place : places) content.GetItem(place.item).Places.push_back(place.place);
    return content;
}

// Every table written as "item:first-end".
std::string Runs(const LawContent& content) {
    const BookTables tables(content);
    std::string runs;
    for (std::int32_t item = 0; item < content.ItemCount(); ++item) {
        for (const TableRun& run : tables.Of(item)) {
            if (!runs.empty()) runs += ' ';
            runs += std::to_string(run.Item) + ":" + std::to_string(run.FirstLine) + "-" +
                    std::to_string(run.EndLine);
        }
    }
    return runs;
}

struct PlanCase {
    const char* what;
    std::vector<TableShape> tables;
    std::vector<ItemPlace> places;
    std::string runs;
    std::vector<std::int32_t> closingBlockTables = {};
};

TEST(BookTables, WritesTablesWhoseLinesFollowOneAnotherInOneUnit) {
    const TableShape twoRows = PlainTable(2, 1);
    const std::vector<ItemPlace> inUnit = {{1, {1, {0, 0, 0}}}, {1, {2, {0, 1, 0}}}};
    std::vector<ItemPlace> outsideAfter = inUnit;
    outsideAfter.push_back({1, {3, {0, 5, 0}}});
    // An empty runs string means no table is written. That happens when the lines sit in one row
    // only, when they are on the title page, item 0, when the table is listed in the closing
    // block, or when a unit holds just one of the rows. A four-row table split as rows 0-1 in unit
    // 1 and rows 2-3 in unit 2 gives two runs, 1:2-4 and 2:0-2.
    const std::vector<PlanCase> cases = {
        {"two rows in a unit", {twoRows}, inUnit, "1:1-3"},
        {"lines in one of two rows", {twoRows}, {{1, {1, {0, 0, 0}}}, {1, {2, {0, 0, 0}}}}, ""},
        {"on the title page", {twoRows}, {{0, {0, {0, 0, 0}}}, {0, {1, {0, 1, 0}}}}, ""},
        {"one row", {PlainTable(1, 2)}, {{1, {1, {0, 0, 0}}}, {1, {2, {0, 0, 1}}}}, ""},
        {"cut by a heading", {twoRows}, {{1, {3, {0, 0, 0}}}, {2, {0, {0, 1, 0}}}}, ""},
        {"cut by a heading, each unit's share of two rows its own table",
         {PlainTable(4, 1)},
         {{1, {2, {0, 0, 0}}}, {1, {3, {0, 1, 0}}}, {2, {0, {0, 2, 0}}}, {2, {1, {0, 3, 0}}}},
         "1:2-4 2:0-2"},
        {"a line of no cell between", {twoRows}, {{1, {0, {0, 0, 0}}}, {1, {2, {0, 1, 0}}}}, ""},
        {"reaching into the closing block", {twoRows}, inUnit, "", {0}},
        {"a place outside the table after it", {twoRows}, outsideAfter, "1:1-3"},
        {"nested in a table of one row, on its own",
         {PlainTable(1, 1), PlainTable(2, 1, {0, 0, 0})},
         {{1, {0, {0, 0, 0}}}, {1, {1, {1, 0, 0}}}, {1, {2, {1, 1, 0}}}},
         "1:1-3"},
        {"nested in a written table, within it",
         {twoRows, PlainTable(2, 1, {0, 1, 0})},
         {{1, {0, {0, 0, 0}}}, {1, {1, {1, 0, 0}}}, {1, {2, {1, 1, 0}}}},
         "1:0-3"},
    };
    for (const PlanCase& test : cases) {
        EXPECT_EQ(Runs(Law(test.tables, test.places, test.closingBlockTables)), test.runs)
            << test.what;
    }
}

// Each row as "[cell ...]", a cell as "COLSxROWS(lines)".
std::string Rows(const BookTable& table) {
    std::string rows;
    for (const BookRow& row : table.Rows) {
        rows += "[";
        for (const BookCell& cell : row.Cells) {
            if (rows.back() != '[') rows += ' ';
            rows += std::to_string(cell.ColumnSpan) + "x" + std::to_string(cell.RowSpan) + "(";
            for (const CellPart& part : cell.Parts) rows += std::to_string(part.Line);
            rows += ")";
        }
        rows += "]";
    }
    return rows;
}

std::string RowsOfTheFirstTable(const LawContent& content) {
    const BookTables tables(content);
    return tables.Of(1).empty() ? "none" : Rows(tables.Of(1)[0].Table);
}

// Rows 1 to 3 of five hold lines: rows 0 and 4 are left out, row 2 stays. The merge that starts
// in row 0 is written, empty, in row 1; the one that starts in row 3 ends there.
TEST(BookTables, KeepsTheRowsFromTheFirstToTheLastWithALine) {
    // Lines sit only in row 1, cell 1 and row 3, cell 0, so rows 1 to 3 are kept. Row 1's cell 0
    // lies under the merge from the dropped row 0 and becomes an empty 1x1 cell. Cell 1 of row 3
    // spans two rows, but row 4 is dropped, so it is written as 1x1.
    TableShape table = PlainTable(5, 2);
    table.Rows[0].Cells[0].RowSpan = 2;
    table.Rows[1].Cells[0] = {1, 1, true, 0, 0};
    table.Rows[3].Cells[1].RowSpan = 2;
    table.Rows[4].Cells[1] = {1, 1, true, 3, 1};
    EXPECT_EQ(RowsOfTheFirstTable(Law({table}, {{1, {0, {0, 1, 1}}}, {1, {1, {0, 3, 0}}}})),
              "[1x1() 1x1(0)][1x1() 1x1()][1x1(1) 1x1()]");
}

// Row 1 lies under the merges of row 0 whole: it goes, and they span a row less.
TEST(BookTables, LeavesOutARowThatMergesCoverWhole) {
    TableShape table = PlainTable(3, 2);
    table.Rows[0].Cells[0].RowSpan = 3;
    table.Rows[0].Cells[1].RowSpan = 2;
    table.Rows[1].Cells = {{1, 1, true, 0, 0}, {1, 1, true, 0, 1}};
    table.Rows[2].Cells[0] = {1, 1, true, 0, 0};
    EXPECT_EQ(RowsOfTheFirstTable(Law({table}, {{1, {0, {0, 0, 0}}}, {1, {1, {0, 2, 1}}}})),
              "[1x2(0) 1x1()][1x1(1)]");
}

}  // namespace
}  // namespace cardinex
