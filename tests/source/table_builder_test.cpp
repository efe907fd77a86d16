#include "source/assembly/table_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/assembly/paragraph_assembler.h"

namespace cardinex {
namespace {

// The cells of a table as text, row by row: "a" a plain cell, "a2" one spanning two columns,
// "a|3" one spanning three rows, "^r.c" one covered by the cell at row r, cell c.
std::vector<std::string> Layout(const TableShape& table) {
    std::vector<std::string> rows;
    for (const TableRowShape& row : table.Rows) {
        std::string text = row.Header ? "H:" : "";
        for (const TableCellShape& cell : row.Cells) {
            if (!text.empty() && text != "H:") text += ' ';
            if (cell.Covered) {
                text +=
                    '^' + std::to_string(cell.OriginRow) + '.' + std::to_string(cell.OriginCell);
                continue;
            }
            text += 'a';
            if (cell.ColumnSpan != 1) text += std::to_string(cell.ColumnSpan);
            if (cell.RowSpan != 1) text += '|' + std::to_string(cell.RowSpan);
        }
        rows.push_back(text);
    }
    return rows;
}

// Rows of `cells` cells, each row ended with the given marks.
TableShape BuildRows(const std::vector<std::vector<CellMark>>& rows, bool headerFirst = false) {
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
    for (const Case& c : cases) EXPECT_EQ(Layout(BuildRows(c.rows)), c.layout) << c.name;

    EXPECT_EQ(Layout(BuildRows({{kPlain}, {kPlain}}, true)),
              (std::vector<std::string>{"H:a", "a"}));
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
    paragraph("inner, its row and cell opened by the paragraph");
    tables.EndTable();
    paragraph("outer 0.1 again");
    tables.EndRow(false, {});
    tables.EndTable();
    paragraph("after");

    const std::vector<SourceParagraph> paragraphs = assembler.TakeParagraphs();
    const std::vector<TablePlace> places{{}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {}};
    ASSERT_EQ(paragraphs.size(), places.size());
    for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(paragraphs[i].Place, places[i]) << i;

    const std::vector<TableShape> shapes = assembler.TakeTables();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_FALSE(shapes[0].Parent.InTable());
    EXPECT_EQ(shapes[1].Parent, (TablePlace{0, 0, 1}));
    EXPECT_EQ(Layout(shapes[0]), (std::vector<std::string>{"a a"}));
    EXPECT_EQ(Layout(shapes[1]), (std::vector<std::string>{"a"}));
}

TEST(TableBuilder, ClosesWhatADamagedDocumentLeavesOpen) {
    TableBuilder tables;
    tables.StartCell();  // opens a table and a row first
    tables.StartTable();
    tables.StartCell();
    const std::vector<TableShape> shapes = tables.Take();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(Layout(shapes[0]), (std::vector<std::string>{"a"}));
    EXPECT_EQ(shapes[1].Parent, (TablePlace{0, 0, 0}));
    EXPECT_EQ(tables.Depth(), 0);
    EXPECT_FALSE(tables.PlaceParagraph().InTable());
}

}  // namespace
}  // namespace cardinex
