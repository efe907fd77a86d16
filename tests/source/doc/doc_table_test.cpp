/*
 * Writes documents whose runs carry table marks and properties, reads them into a ParagraphList,
 * and checks where each paragraph sits (table, row and cell) and the layout string of each table.
 * Places and Layouts turn the list into vectors that can be compared whole. The tests cover cell
 * and row end marks, merges and heading rows set by cell flags and by sprms, and nested tables.
 * They also cover depths set by styles, depth changes and damaged values.
 */
#include <gtest/gtest.h>

#include "doc_writer.h"
#include "paragraph_dumps.h"
#include "source/doc/doc_reader.h"
#include "source/doc/doc_table_state.h"
#include "table_layout.h"

namespace cardinex {
namespace {

using testing::DocCellRun;
using testing::DocRowEndRun;
using testing::DocSprm;
using testing::DocWriterCell;
using testing::DocWriterDocument;
using testing::DocWriterRun;
using testing::TableLayout;

constexpr std::uint16_t kInTable = 0x2416;
constexpr std::uint16_t kTableDepth = 0x6649;
constexpr std::uint16_t kTableDepthChange = 0x664A;
constexpr std::uint16_t kTableHeader = 0x3404;
constexpr std::uint16_t kTableMerge = 0x5624;
constexpr std::uint16_t kTableSplit = 0x5625;
constexpr std::uint16_t kTableVerticalMerge = 0xD62B;

// sprmTVertMerge: its operand's size, the cell and its flags (1 merged with the cell above, 3 the
// first of merged cells).
std::string VerticalMerge(std::uint32_t cell, std::uint32_t flags) {
    // For cell 0 and flags 3 the value is 0x030002: the size 2, then the cell, then the flags,
    // written as three bytes.
    return DocSprm(kTableVerticalMerge, 2 | cell << 8 | flags << 16, 3);
}

// Runs in these tests carry no character sprms, only paragraph sprms and a style.
DocWriterRun Text(std::u16string text, std::string paragraphSprms = {}, std::uint16_t style = 0) {
    return {std::move(text), {}, std::move(paragraphSprms), style};
}

DocWriterDocument Document(std::vector<DocWriterRun> runs) {
    DocWriterDocument document;
    document.Fonts = {"Times New Roman"};
    document.Runs = std::move(runs);
    return document;
}

ParagraphList Read(const DocWriterDocument& document) {
    return ReadDocParagraphList(testing::WriteDoc(document), "case.doc");
}

// One TablePlace per paragraph, in order; an empty place means the paragraph is outside any table.
std::vector<TablePlace> Places(const ParagraphList& paragraphs) {
    std::vector<TablePlace> places;
    for (std::size_t index = 0; index < paragraphs.Size(); ++index) {
        places.push_back(paragraphs.Place(index));
    }
    return places;
}

// The layout of each table of the document.
std::vector<std::vector<std::string>> Layouts(const ParagraphList& paragraphs) {
    std::vector<std::vector<std::string>> layouts;
    for (const TableShape& table : paragraphs.Tables()) layouts.push_back(TableLayout(table));
    return layouts;
}

// Two tables of two rows, one of them with a cell of two paragraphs. The paragraphs stay as they
// were before tables were read, the empty one of each row end mark too, which counts to the
// row's last cell.
TEST(DocTables, PlacesParagraphsInTheirCells) {
    // Two default cells; both row end marks of the first table use this row definition.
    const std::vector<DocWriterCell> row{{}, {}};
    // A1 is in a table by its own sprm but ends with a paragraph mark, so it and A2 share cell 0.
    // Each DocRowEndRun adds a paragraph that counts to its row's last cell, which is why each
    // last cell appears twice in the places.
    const DocWriterDocument document = Document({
        Text(u"Before\r"),
        Text(u"A1\r", DocSprm(kInTable, 1, 1)),
        DocCellRun(u"A2"),
        DocCellRun(u"B"),
        DocRowEndRun(row),
        DocCellRun(u"C"),
        DocCellRun(u"D"),
        DocRowEndRun(row),
        Text(u"Between\r"),
        DocCellRun(u"E"),
        DocRowEndRun({{}}),
        DocCellRun(u"F"),
        DocRowEndRun({{}}),
    });
    const ParagraphList paragraphs = Read(document);
    // Thirteen places, one per paragraph. Between has an empty place, which splits the cells into
    // tables 0 and 1.
    EXPECT_EQ(Places(paragraphs), (std::vector<TablePlace>{{},
                                                           {0, 0, 0},
                                                           {0, 0, 0},
                                                           {0, 0, 1},
                                                           {0, 0, 1},
                                                           {0, 1, 0},
                                                           {0, 1, 1},
                                                           {0, 1, 1},
                                                           {},
                                                           {1, 0, 0},
                                                           {1, 0, 0},
                                                           {1, 1, 0},
                                                           {1, 1, 0}}));
    EXPECT_EQ(Layouts(paragraphs),
              (std::vector<std::vector<std::string>>{{"a a", "a a"}, {"a", "a"}}));
    // The plain paragraph read keeps the same thirteen paragraphs, with the row ends as empty
    // ones. Reading the tables adds places without changing the text.
    EXPECT_EQ(testing::DumpParagraphs(ReadDocParagraphs(testing::WriteDoc(document), "case.doc")),
              "1\t0\tTimes New Roman\tBefore\n2\t0\tTimes New Roman\tA1\n"
              "3\t0\tTimes New Roman\tA2\n4\t0\tTimes New Roman\tB\n5\t0\tTimes New Roman\t\n"
              "6\t0\tTimes New Roman\tC\n7\t0\tTimes New Roman\tD\n8\t0\tTimes New Roman\t\n"
              "9\t0\tTimes New Roman\tBetween\n10\t0\tTimes New Roman\tE\n"
              "11\t0\tTimes New Roman\t\n12\t0\tTimes New Roman\tF\n13\t0\tTimes New Roman\t\n");
}

// Merges and heading rows as the row end marks give them: flags in the cells' descriptors, sprms
// after the definition, and cells as wide as several columns of other rows.
TEST(DocTables, ResolvesMergesAndHeadingRows) {
    using Row = std::pair<std::vector<DocWriterCell>, std::string>;  // cells, more table sprms
    // Each row pairs its cell descriptors with the sprms written after the row's definition.
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::vector<std::string> layout;
    };
    // DocWriterCell holds a width in twips and merge flags; plain uses the writer's default width.
    const DocWriterCell plain{};
    const DocWriterCell wide{2000, 0};
    const DocWriterCell right{1000, testing::kDocFirstMerged};
    const DocWriterCell onRight{1000, testing::kDocMerged};
    const DocWriterCell down{1000, testing::kDocVerticalFirst};
    const DocWriterCell onDown{1000, testing::kDocVerticalMerged};
    // In the fourth case, down is row 0's second cell, lying over column 2. The third cell of row
    // 1 below it therefore reads ^0.1, which names that cell and not the second cell of row 1.
    const Case cases[] = {
        {"merged across by flags", {{{right, onRight, plain}, {}}}, {"a2 ^0.0 a"}},
        {"merged down by flags over three rows",
         {{{down, plain}, {}}, {{onDown, plain}, {}}, {{onDown, plain}, {}}},
         {"a|3 a", "^0.0 a", "^0.0 a"}},
        {"a cell as wide as two of the next row spans two columns",
         {{{wide, plain}, {}}, {{plain, plain, plain}, {}}},
         {"a2 a", "a a a"}},
        {"merged down where the columns, not the cell numbers, meet",
         {{{wide, down}, {}}, {{plain, plain, onDown}, {}}},
         {"a2 a|2", "a a ^0.1"}},
        {"edges a few twips apart make one column",
         {{{{1002, 0}, {998, 0}}, {}}, {{plain, plain}, {}}},
         {"a a", "a a"}},
        {"a heading row", {{{plain}, DocSprm(kTableHeader, 1, 1)}, {{plain}, {}}}, {"H:a", "a"}},
        {"merged across by a sprm after the definition",
         {{{plain, plain}, DocSprm(kTableMerge, 0x0200, 2)}},
         {"a2 ^0.0"}},
        {"split by a sprm after the definition",
         {{{right, onRight}, DocSprm(kTableSplit, 0x0200, 2)}},
         {"a a"}},
        {"merged down by sprms after the definitions",
         {{{plain}, VerticalMerge(0, 3)}, {{plain}, VerticalMerge(0, 1)}},
         {"a|2", "^0.0"}},
    };
    // Each row becomes one x cell per descriptor, followed by a row end run at depth 1 that
    // carries the cells and the extra sprms.
    for (const Case& c : cases) {
        std::vector<DocWriterRun> runs;
        for (const auto& [cells, more] : c.rows) {
            for (std::size_t cell = 0; cell < cells.size(); ++cell)
                runs.push_back(DocCellRun(u"x"));
            runs.push_back(DocRowEndRun(cells, 1, more));
        }
        const std::vector<std::vector<std::string>> layouts = Layouts(Read(Document(runs)));
        // Every case must give exactly one table; otherwise ASSERT stops before layouts[0] is
        // read.
        ASSERT_EQ(layouts.size(), 1u) << c.name;
        EXPECT_EQ(layouts[0], c.layout) << c.name;
    }

    // Word 6 rows use their own run helpers. right and onRight merge across, giving a2 ^0.0, and
    // the single wide cell spans the same two columns, giving a2.
    DocWriterDocument word6 =
        Document({testing::Word6CellRun(u"A"), testing::Word6CellRun(u"B"),
                  testing::Word6RowEndRun({right, onRight}), testing::Word6CellRun(u"C"),
                  testing::Word6RowEndRun({wide})});
    word6.Word6 = true;
    EXPECT_EQ(Layouts(Read(word6)), (std::vector<std::vector<std::string>>{{"a2 ^0.0", "a2"}}));
}

// A nested table lies in the cell that holds it, between that cell's own paragraphs.
TEST(DocTables, NestsTablesByDepth) {
    // The inner rows run at depth 2 inside the outer table's cell 1, after "Over the inner table"
    // and before "Under it". The outer row end comes last, at depth 1.
    const ParagraphList paragraphs = Read(Document({
        DocCellRun(u"Outer"),
        Text(u"Over the inner table\r", DocSprm(kInTable, 1, 1)),
        DocCellRun(u"I1", 2),
        DocCellRun(u"I2", 2),
        DocRowEndRun({{}, {}}, 2),
        DocCellRun(u"I3", 2),
        DocCellRun(u"I4", 2),
        DocRowEndRun({{}, {}}, 2),
        DocCellRun(u"Under it"),
        DocRowEndRun({{}, {}}),
        Text(u"After\r"),
    }));
    // The inner table is table 1 even though it ends first, so tables are numbered by where they
    // start. "Under it" and the outer row end return to cell 1 of table 0.
    EXPECT_EQ(Places(paragraphs), (std::vector<TablePlace>{{0, 0, 0},
                                                           {0, 0, 1},
                                                           {1, 0, 0},
                                                           {1, 0, 1},
                                                           {1, 0, 1},
                                                           {1, 1, 0},
                                                           {1, 1, 1},
                                                           {1, 1, 1},
                                                           {0, 0, 1},
                                                           {0, 0, 1},
                                                           {}}));
    ASSERT_EQ(paragraphs.Tables().size(), 2u);
    EXPECT_FALSE(paragraphs.Tables()[0].Parent.InTable());
    // The place in the outer table that holds the inner table: table 0, row 0, cell 1.
    EXPECT_EQ(paragraphs.Tables()[1].Parent, (TablePlace{0, 0, 1}));
    EXPECT_EQ(Layouts(paragraphs),
              (std::vector<std::vector<std::string>>{{"a a"}, {"a a", "a a"}}));
}

// A paragraph is in a table where its style or its own properties say so, at the depth they set
// and change; a damaged depth nests no deeper than the reader's limit; a cell mark outside tables
// only ends a paragraph, and a table that the text leaves unfinished ends with it.
TEST(DocTables, ReadsDepthsAsStylesAndChangesSetThem) {
    // The first paragraph is in a table only through style 1. The second keeps style 1, but its
    // depth change 0xFFFFFFFF, which is -1 as a signed 32-bit value, takes it out. The last
    // paragraph asks for depth 0x7FFFFFFF.
    DocWriterDocument document = Document({
        Text(u"In a table by its style\a", {}, 1),
        Text(u"Taken out of it\r", DocSprm(kTableDepthChange, 0xFFFFFFFF, 4), 1),
        Text(u"A cell mark outside tables\a"),
        Text(u"Far too deep\a", DocSprm(kInTable, 1, 1) + DocSprm(kTableDepth, 0x7FFFFFFF, 4)),
    });
    testing::DocWriterStyle inTable;
    // Style 1 sets the in-table flag and depth 1.
    inTable.ParagraphSprms = DocSprm(kInTable, 1, 1) + DocSprm(kTableDepth, 1, 4);
    document.Styles = {{}, inTable};
    const ParagraphList paragraphs = Read(document);
    ASSERT_EQ(paragraphs.Size(), 4u);
    EXPECT_EQ(paragraphs.Place(0), (TablePlace{0, 0, 0}));
    EXPECT_FALSE(paragraphs.Place(1).InTable());
    EXPECT_FALSE(paragraphs.Place(2).InTable());
    // The over-deep paragraph opens kMaxDepth nested tables, numbered 1 to kMaxDepth after the
    // first table. That makes 1 + kMaxDepth tables in all, and the deepest has index kMaxDepth.
    EXPECT_EQ(paragraphs.Tables().size(), 1u + DocTableState::kMaxDepth);
    EXPECT_EQ(paragraphs.Place(3).Table, DocTableState::kMaxDepth);
    // Table 0 has no row end mark, yet it still ends as one row holding its single cell.
    EXPECT_EQ(Layouts(paragraphs)[0], (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace cardinex
