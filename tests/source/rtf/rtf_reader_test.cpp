#include "source/rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/error.h"
#include "core/file_bytes.h"
#include "fixture_files.h"
#include "golden_file.h"
#include "paragraph_dumps.h"
#include "scratch_folder.h"
#include "source/file_opener.h"
#include "source/rtf/rtf_table_state.h"
#include "table_layout.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = fs::path(CARDINEX_TEST_DATA_DIR) / "source" / "rtf" / "data";

// Each fixture is named after the fault it guards; its .txt holds the paragraph dump it must
// give, in the text form of `cardinex paragraphs`.
class RtfFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(RtfFixture, GivesItsParagraphDump) {
    const fs::path rtf = kDataDir / (GetParam() + ".rtf");
    const fs::path golden = kDataDir / (GetParam() + ".txt");
    testing::ExpectMatchesGolden(
        testing::DumpParagraphs(ReadRtfParagraphs(ReadFileBytes(rtf.string()), rtf.string())),
        golden);
}

INSTANTIATE_TEST_SUITE_P(Rtf, RtfFixture,
                         ::testing::ValuesIn(testing::FixtureNames(kDataDir, ".rtf")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

std::string FirstParagraphText(const std::string& rtf) {
    const std::vector<SourceParagraph> paragraphs = ReadRtfParagraphs(rtf, "case.rtf");
    return paragraphs.empty() ? "<none>" : paragraphs.front().Text;
}

// Characters reach the text decoded by the right code page, and escapes give their characters.
TEST(RtfReader, DecodesCodePagesAndEscapes) {
    const std::string header =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Times New Roman;}"
        "{\\f1\\fcharset0 Arial;}{\\f2\\fcharset128 MS Mincho;}{\\f3\\fcharset134 SimSun;}"
        "{\\f4\\fcharset2 Symbol;}{\\f5\\fcharset129 Batang;}{\\f6\\fcharset136 MingLiU;}"
        "{\\f7\\fcharset238 Arial CE;}{\\f8\\fcharset204\\cpg1253 Greek;}}\\pard ";
    struct Case {
        const char* name;
        std::string body;
        std::string text;
    };
    const Case cases[] = {
        {"raw bytes in the document code page", "\xCF\xF0\xE8", "При"},
        {"hex bytes in the document code page", "\\'cf\\'f0\\'e8", "При"},
        {"a run of hex bytes across line ends", "\\'cf\r\n\\'f0\n\\'e8", "При"},
        {"malformed escapes give what their digits give", "\\'cf\\'4x\\'zz", "Пxzz"},
        {"text and escapes across line ends", "ab\\'cf\r\ncd\n\\'f0 e", "abПcdр e"},
        {"\\u skips fallback bytes of text and escapes alike", "\\uc2\\u1055\\'cf?x\\'e8", "Пxи"},
        {"font character set 0 is Windows-1252", "\\f1\\'e9", "é"},
        {"\\cpg wins over the character set", "\\f8\\'e1", "α"},
        {"Windows-1250 font", "\\f7\\'9a", "š"},
        {"Shift-JIS pair of hex bytes", "\\f2\\'82\\'a0", "あ"},
        {"Shift-JIS single-byte katakana", "\\f2\\'b1", "ｱ"},
        {"GBK pair", "\\f3\\'d6\\'d0", "中"},
        {"Korean pair", "\\f5\\'b0\\'a1", "가"},
        {"Big5 pair", "\\f6\\'a4\\'a4", "中"},
        {"raw double-byte pair", "\\f3\xD6\xD0", "中"},
        {"symbol font keeps private-use codes", "\\f4\\'b7a", "\uF0B7\uF061"},
        {"\\u skips one fallback byte", "\\u1055?x", "Пx"},
        {"\\u skips a hex fallback", "\\u1055\\'cfx", "Пx"},
        {"\\uc2 skips two", "\\uc2\\u1055??x", "Пx"},
        {"\\uc is scoped by its group", "{\\uc2\\u1055??}\\u1056?x", "ПРx"},
        {"\\uc0 skips nothing", "\\uc0\\u1055\\u1056", "ПР"},
        {"negative \\u", "\\u-3913?", "\uF0B7"},
        {"surrogate pair", "\\u-10179?\\u-8694?", "\U0001F60A"},
        {"lone surrogate", "\\u-10179?x", "\uFFFDx"},
        {"break and space symbols", "a\\line b\\tab c\\page d\\column e", "a\vb\tc\fd\fe"},
        {"no-break characters and optional hyphen", "a\\~b\\_c\\-d", "a\u00A0b\u2011c\u00ADd"},
        {"dashes, quotes and bullet",
         "\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet", "—–‘’“”•"},
        {"spaces and joiners", "\\emspace\\enspace\\zwj\\zwnj", "\u2003\u2002\u200D\u200C"},
        {"escaped specials", "\\\\\\{\\}", "\\{}"},
        {"line ends in the source are not text", "ab\r\ncd", "abcd"},
        {"a backslash before a line end is a paragraph end", "ab\\\ncd", "ab"},
        {"a run longer than a token holds", std::string(3 << 20, 'a') + "\\'e0",
         std::string(3 << 20, 'a') + "а"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstParagraphText(header + c.body + "\\par}"), c.text) << c.name;
    }

    const Case documentCodePages[] = {
        {"\\ansi", "{\\rtf1\\ansi \\'e9}", "é"},
        {"\\mac", "{\\rtf1\\mac \\'8e}", "é"},
        {"\\pc", "{\\rtf1\\pc \\'82}", "é"},
        {"\\pca", "{\\rtf1\\pca \\'d5}", "ı"},
        {"\\ansicpg", "{\\rtf1\\ansi\\ansicpg1251 \\'e9}", "й"},
        {"unknown \\ansicpg falls back to Windows-1252", "{\\rtf1\\ansicpg77777 \\'e9}", "é"},
    };
    for (const Case& c : documentCodePages) EXPECT_EQ(FirstParagraphText(c.body), c.text) << c.name;
}

// A file cut inside an escape ends its text there: the reading always moves on, also when the
// cut falls after a run of whole escapes as long as the reader takes at a time.
TEST(RtfReader, ReadsAFileCutInsideAnEscape) {
    for (const int escapes : {0, 1, 63, 64, 65, 130}) {
        std::string rtf = "{\\rtf1\\ansi\\ansicpg1251 x";
        std::string text = "x";
        for (int i = 0; i < escapes; ++i) {
            rtf += "\\'e0";
            text += "а";
        }
        for (const std::string cut : {"\\", "\\'", "\\'e"}) {
            const std::vector<SourceParagraph> paragraphs = ReadRtfParagraphs(rtf + cut, "cut.rtf");
            ASSERT_FALSE(paragraphs.empty()) << escapes << " escapes, then " << cut;
            EXPECT_TRUE(paragraphs.front().Text.starts_with(text))
                << escapes << " escapes, then " << cut << ": " << paragraphs.front().Text;
        }
    }
}

TEST(RtfReader, RefusesInputThatIsNotRichText) {
    try {
        ReadRtfParagraphs("plain text", "notes.rtf");
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), "notes.rtf");
        EXPECT_NE(std::string(error.what()).find("{\\rtf"), std::string::npos);
    }
}

// Deep nesting must not overflow the call stack: the reader stops with an error past its limit
// and reads nesting up to it.
TEST(RtfReader, StopsPastTheGroupDepthLimit) {
    const std::size_t limit = 10000;
    const auto nested = [](std::size_t depth) {
        return "{\\rtf1" + std::string(depth - 1, '{') + "x" + std::string(depth, '}');
    };
    EXPECT_EQ(FirstParagraphText(nested(limit)), "x");
    EXPECT_THROW(ReadRtfParagraphs(nested(limit + 1), "deep.rtf"), FileError);
}

// The opener hands Rich Text files to this reader, whatever their extension.
TEST(RtfReader, FileOpenerReadsRichText) {
    const fs::path rtf = kDataDir / "paragraph_ends_lost.rtf";
    const testing::ScratchFolder scratch;
    const std::string copy = scratch.PathOf("law.doc");
    fs::copy_file(rtf, copy);
    const auto source = FileDocumentOpener().Open(copy);
    ASSERT_GE(source->Count(), 1);
    EXPECT_EQ(source->Paragraph(1).Text, "First");
}

// A paragraph lands in its table cell by its properties (\intbl, \itapN) and the marks that end
// cells and rows; the mark that ends a row lands in the row's last cell. Cells span the grid
// columns that the \cellx edges of all the table's rows make, and the row definition in force at
// a row's end gives its merges and heading.
TEST(RtfReader, PlacesParagraphsInTheirTableCells) {
    struct Case {
        const char* fixture;
        std::string places;                // of the paragraphs, in order
        std::vector<std::string> parents;  // of the tables
        std::vector<std::vector<std::string>> layouts;
    };
    const Case cases[] = {
        {"table_merged_cells",
         "- 0.0.0 0.0.1 0.0.2 0.0.2 0.1.0 0.1.1 0.1.2 0.1.2 0.2.0 0.2.1 0.2.1 0.3.0 0.3.1 0.3.1 "
         "- 1.0.0 1.0.0 -",
         {"-", "-"},
         {{"H:a2 ^0.0 a", "a|2 a a", "^1.0 a2", "a2 a"}, {"a"}}},
        {"table_nested_in_cell",
         "0.0.0 1.0.0 1.0.1 1.0.1 1.1.0 1.1.1 1.1.1 0.0.1 0.0.1 0.1.0 0.1.1 0.1.1 -",
         {"-", "0.0.1"},
         {{"a a", "a a"}, {"a a", "a2 ^1.0"}}},
    };
    for (const Case& c : cases) {
        const fs::path rtf = kDataDir / (std::string(c.fixture) + ".rtf");
        const ParagraphList read = ReadRtfParagraphList(ReadFileBytes(rtf.string()), rtf.string());
        std::string places;
        for (std::size_t i = 0; i < read.Size(); ++i) {
            places += (i > 0 ? " " : "") + testing::PlaceText(read.Place(i));
        }
        EXPECT_EQ(places, c.places) << c.fixture;
        ASSERT_EQ(read.Tables().size(), c.layouts.size()) << c.fixture;
        for (std::size_t t = 0; t < c.layouts.size(); ++t) {
            EXPECT_EQ(testing::PlaceText(read.Tables()[t].Parent), c.parents[t])
                << c.fixture << ", " << t;
            EXPECT_EQ(testing::TableLayout(read.Tables()[t]), c.layouts[t])
                << c.fixture << ", " << t;
        }
    }
}

// What damaged tables may cost is bounded by the input: a nesting level opens at most two
// tables a paragraph, and no more than the reader's limit in all (a row's end closes them down
// to the main text's table); a row has only the cells its text ends, whatever its definition.
TEST(RtfReader, BoundsWhatDamagedTablesBuild) {
    std::string rtf = "{\\rtf1\\pard\\intbl\\itap2000000000 ";
    for (int i = 0; i < 40; ++i) rtf += "x\\par ";
    const ParagraphList read = ReadRtfParagraphList(rtf + "y\\row}", "deep.rtf");
    EXPECT_EQ(testing::PlaceText(read.Place(0)), "1.0.0");
    EXPECT_EQ(read.Tables().size(), static_cast<std::size_t>(RtfTableState::kMaxDepth));
    EXPECT_EQ(testing::PlaceText(read.Place(40)), "0.0.0");

    const ParagraphList rows = ReadRtfParagraphList(
        "{\\rtf1\\trowd\\cellx1\\cellx2\\cellx3\\pard\\intbl a\\cell b\\cell "
        "c\\cell\\row\\row\\row}",
        "rows.rtf");
    ASSERT_EQ(rows.Tables().size(), 1u);
    EXPECT_EQ(testing::TableLayout(rows.Tables()[0]),
              (std::vector<std::string>{"a a a", "a", "a"}));
}

// Every Rich Text file of the shared corpus, malformed ones included, is read or refused with
// a FileError; nothing else may escape.
TEST(RtfReader, ReadsEveryCorpusFile) {
    const fs::path corpus = CARDINEX_CORPUS_DIR;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    EXPECT_GT(testing::ReadEachOrRefuse(corpus, {".rtf"},
                                        [](const std::string& bytes, const std::string& path) {
                                            ReadRtfParagraphs(bytes, path);
                                        }),
              0);
}

}  // namespace
}  // namespace cardinex
