/*
 * Tests the web-page reader: whether it knows a page by its first bytes, how it settles the
 * encoding, which content it drops, how it collapses white space, joins raised digits into
 * numbers, takes alignment and font, and lays tables out with their spans. Small helpers run a
 * page through ReadHtmlParagraphs or ReadHtmlParagraphList and flatten the result into one string,
 * so each table of cases states its expectation as text. Fixture pages are checked against stored
 * dumps, and further tests push limits: cut pages, deep nesting, a 100 MB page, a budget of
 * covered cells, and a shared corpus that is skipped when it is absent.
 */
#include "source/html/html_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/paragraph_dump.h"
#include "core/error.h"
#include "core/file_bytes.h"
#include "fixture_files.h"
#include "golden_file.h"
#include "paragraph_dumps.h"
#include "source/file_opener.h"
#include "table_layout.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

// Each fixture's .html and its expected .txt dump sit side by side here; the root comes from the
// build as CARDINEX_TEST_DATA_DIR.
const fs::path kDataDir = fs::path(CARDINEX_TEST_DATA_DIR) / "source" / "html" / "data";

// Every case is read under the same name; callers that check no warnings pass nothing for them.
std::vector<SourceParagraph> Read(const std::string& html,
                                  std::vector<std::string>* warnings = nullptr) {
    return ReadHtmlParagraphs(html, "case.html", warnings);
}

// The paragraphs' texts parted by " | ".
std::string Texts(const std::string& html) {
    std::string texts;
    for (const SourceParagraph& paragraph : Read(html)) {
        // The separator goes only between paragraphs, so one paragraph gives its text alone and an
        // empty paragraph between two shows as "a |  | b", with two blanks.
        if (!texts.empty()) texts += " | ";
        texts += paragraph.Text;
    }
    return texts;
}

// The dump line of the first paragraph that holds the text.
std::string LineOf(const std::string& html, std::string_view text) {
    const std::vector<SourceParagraph> paragraphs = Read(html);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (paragraphs[i].Text.find(text) != std::string::npos) {
            // Paragraphs are numbered from 1 here, so the dump line starts with "1" for the first
            // paragraph, as every expected line in the alignment cases does.
            std::string line =
                cli::ParagraphDumpLine(static_cast<std::int32_t>(i + 1), paragraphs[i]);
            // The expected lines in the cases carry no line end, so it is cut off before
            // comparing.
            line.pop_back();  // its line end
            return line;
        }
    }
    // A line that names the missing text makes a failed search show in the failure message,
    // instead of returning an empty string that an expected line could equal.
    return "<no paragraph holds " + std::string(text) + ">";
}

// Each fixture is a page of a kind the reader meets; its .txt holds the paragraph dump it must
// give, in the text form of `cardinex paragraphs`.
class HtmlFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(HtmlFixture, GivesItsParagraphDump) {
    // The file's path serves both to read its bytes and as the name the reader is given.
    const fs::path html = kDataDir / (GetParam() + ".html");
    testing::ExpectMatchesGolden(
        testing::DumpParagraphs(ReadHtmlParagraphs(ReadFileBytes(html.string()), html.string())),
        kDataDir / (GetParam() + ".txt"));
}

// The test name is the fixture's file stem, so gtest's rule that parameter names hold only
// letters, digits and underscores holds for fixture names too.
INSTANTIATE_TEST_SUITE_P(Html, HtmlFixture,
                         ::testing::ValuesIn(testing::FixtureNames(kDataDir, ".html")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

TEST(HtmlReader, TellsAWebPageByItsStart) {
    // A page may start after blanks, a byte-order mark, comments or an XML declaration, and tags
    // match in either case; "<htmlx>" fails because the name must end there, "<!DOCTYPEhtml>"
    // because the blank is missing, and a comment that never closes hides the tag after it.
    const struct {
        std::string bytes;
        bool page;
    } cases[] = {
        {"<!DOCTYPE html><p>x", true},
        {"<!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", true},
        {"  \r\n\t<html lang=ru>", true},
        {"<HTML>", true},
        {"<html>", true},
        {"\xEF\xBB\xBF<html>", true},
        {"<!-- saved from url=(0014)about:internet -->\n<html>", true},
        {"<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<!DOCTYPE html PUBLIC>", true},
        {"<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\">", true},
        {std::string("\xFF\xFE<\0h\0t\0m\0l\0>\0", 14), true},
        {std::string("\xFE\xFF\0<\0h\0t\0m\0l\0>", 14), true},
        {"<htmlx>", false},
        {"<!DOCTYPEhtml>", false},
        {"<!DOCTYPE svg>", false},
        {"<p>a paragraph</p>", false},
        {"Text that mentions <html>", false},
        {"<!-- a comment that never ends <html>", false},
        {"<?xml version=\"1.0\"?><FictionBook>", false},
        {"", false},
    };
    // The bytes themselves are the failure message, so a failing case shows which start was
    // misjudged.
    for (const auto& c : cases) EXPECT_EQ(kHtmlReader.Recognises(c.bytes), c.page) << c.bytes;
}

// The encoding comes from the byte-order mark, else from what the page declares, else from
// the bytes themselves; the text always reaches the paragraphs as UTF-8.
TEST(HtmlReader, ReadsEachEncodingAsThePageSays) {
    // The same word three ways: cp1251 and koi8 hold the bytes that the test expects to read as
    // word once decoded as those encodings; the UTF-16 cases below spell it in code units.
    const std::string word = "Закон";
    const std::string cp1251 = "\xC7\xE0\xEA\xEE\xED";
    const std::string koi8 = "\xFA\xC1\xCB\xCF\xCE";
    // A case with no warning expects none at all; a case with one expects exactly one, holding
    // that phrase.
    const struct {
        const char* name;
        std::string page;
        std::string text;
        const char* warning;
    } cases[] = {
        {"UTF-8 without a declaration", "<p>" + word, word, nullptr},
        {"UTF-8 with its mark", "\xEF\xBB\xBF<p>" + word, word, nullptr},
        {"Windows-1251 guessed", "<p>" + cp1251 + " " + cp1251, word + " " + word, nullptr},
        {"meta charset", "<meta charset=\"windows-1251\"><p>" + cp1251, word, nullptr},
        {"meta charset without quotes", "<META CHARSET=koi8-r><p>" + koi8, word, nullptr},
        {"http-equiv Content-Type",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\"><p>" + koi8, word,
         nullptr},
        {"XML declaration", "<?xml version=\"1.0\" encoding=\"windows-1251\"?><html><p>" + cp1251,
         word, nullptr},
        {"a declaration in a comment is none",
         "<!-- <meta charset=\"koi8-r\"> --><p>" + cp1251 + " " + cp1251, word + " " + word,
         nullptr},
        {"a declaration in the body comes too late",
         "<body><meta charset=\"koi8-r\"><p>" + cp1251 + " " + cp1251, word + " " + word, nullptr},
        {"a UTF-8 page that says UTF-16", "<meta charset=utf-16><p>" + word, word, nullptr},
        {"UTF-16LE with its mark",
         std::string("\xFF\xFE<\0p\0>\0\x17\x04\x30\x04\x3A\x04\x3E\x04\x3D\x04", 18), word,
         nullptr},
        {"UTF-16BE with its mark",
         std::string("\xFE\xFF\0<\0p\0>\x04\x17\x04\x30\x04\x3A\x04\x3E\x04\x3D", 18), word,
         nullptr},
        {"a declared UTF-8 page with a stray byte",
         "<meta charset=utf-8><p>" + word + "\xFF" + word, word + "\uFFFD" + word,
         "not all well-formed UTF-8"},
        {"an encoding not known here", "<meta charset=x-no-such-thing><p>" + cp1251 + " " + cp1251,
         word + " " + word, "\"x-no-such-thing\", which is not known here"},
    };
    // The guessed cases give the word twice, with a blank between, and expect both copies decoded.
    for (const auto& c : cases) {
        std::vector<std::string> warnings;
        const std::vector<SourceParagraph> paragraphs = Read(c.page, &warnings);
        // Every page here makes exactly one paragraph, so the front is the one to check.
        ASSERT_EQ(paragraphs.size(), 1u) << c.name;
        EXPECT_EQ(paragraphs.front().Text, c.text) << c.name;
        if (c.warning) {
            ASSERT_EQ(warnings.size(), 1u) << c.name;
            // The phrase is looked for inside the warning, so the wording around it is free to
            // change.
            EXPECT_NE(warnings.front().find(c.warning), std::string::npos) << warnings.front();
        } else {
            EXPECT_TRUE(warnings.empty()) << c.name << ": " << ::testing::PrintToString(warnings);
        }
    }
}

// Alignment and font come from the element and its attributes, the page's rules by their
// specificity, and the style attribute, in that order of strength; both are inherited.
TEST(HtmlReader, TakesAlignmentAndFontFromEverySource) {
    // The sheet mixes rules of different strength with rules that must not apply: the p:first-line
    // pseudo-element and the @media print block. Its body font reaches every paragraph through
    // inheritance, even on pages with no body tag.
    const std::string sheet =
        "<style>p.C { text-align: center } .R { text-align: right } p { text-align: justify }"
        " body { font-family: 'Times New Roman', serif } .A { font-family: Arial }"
        " #main { text-align: center } div p { text-align: right } p:first-line { text-align:"
        " right } @media print { p { text-align: left } }</style>";
    // The dump line reads number, alignment, font and text, tab-separated; the cases show
    // alignment 0 for left, 1 for centre, 2 for right and 3 for justify.
    const struct {
        const char* name;
        std::string body;
        const char* line;  // the dump line of the paragraph holding "x"
    } cases[] = {
        {"align attribute", "<div align=right>x</div>", "1\t2\t\tx"},
        {"centre element", "<center>x</center>", "1\t1\t\tx"},
        {"inherited from an enclosing block", "<div align=center><p>x</p></div>", "1\t1\t\tx"},
        {"inherited from a table row", "<table><tr align=right><td>x</td></tr></table>",
         "1\t2\t\tx"},
        {"style attribute", "<p style=\"text-align:center\">x</p>", "1\t1\t\tx"},
        {"style attribute over the align attribute", "<p align=right style='text-align:left'>x",
         "1\t0\t\tx"},
        {"element rule", sheet + "<p>x</p>", "1\t3\tTimes New Roman\tx"},
        {"element and class over a later element rule", sheet + "<p class=C>x</p>",
         "1\t1\tTimes New Roman\tx"},
        {"class rule", sheet + "<div class=R>x</div>", "1\t2\tTimes New Roman\tx"},
        {"id rule over class rules", sheet + "<p id=main class=R>x</p>",
         "1\t1\tTimes New Roman\tx"},
        {"rules over the align attribute", sheet + "<p align=center>x</p>",
         "1\t3\tTimes New Roman\tx"},
        {"style attribute over rules", sheet + "<p class=C style='text-align: right !important'>x",
         "1\t2\tTimes New Roman\tx"},
        {"font of a class", sheet + "<p class=A>x</p>", "1\t3\tArial\tx"},
        {"font of an inline element", sheet + "<p><span class=A>x</span></p>", "1\t3\tArial\tx"},
        {"font of a font element", "<p><font face=\"Courier New, monospace\">x</font></p>",
         "1\t0\tCourier New\tx"},
        {"quoted font family", "<p style='font-family: \"PT  Serif\" , serif'>x",
         "1\t0\tPT  Serif\tx"},
        {"mixed fonts give none", sheet + "<p>x <span class=A>y</span></p>", "1\t3\t\tx y"},
        {"middle is centre, and an unknown value changes nothing",
         "<p align=middle style='text-align: bogus'>x", "1\t1\t\tx"},
    };
    // For "p class=C": p.C has an element and a class, so it outranks the later bare p rule and
    // the line is "1\t1\tTimes New Roman\tx" rather than justify 3. In the mixed-font case the
    // paragraph holds "x y", with x in the body font and y in Arial, so the font field is left
    // empty.
    for (const auto& c : cases) EXPECT_EQ(LineOf(c.body, "x"), c.line) << c.name;
}

// Hidden content leaves no text, and a hidden block inside a paragraph still splits it ("a | c");
// a later rule of equal or greater strength can show again what an earlier rule hid.
TEST(HtmlReader, LeavesOutWhatABrowserHides) {
    const struct {
        const char* name;
        std::string page;
        const char* texts;
    } cases[] = {
        {"head and title", "<head><title>T</title></head><body><p>a</p>", "a"},
        {"script and its markup", "<p>a<script>document.write('<p>b</p>')</script>c", "ac"},
        {"style", "<style>p { color: red }</style><p>a", "a"},
        {"noscript", "<p>a</p><noscript><p>b</p></noscript>", "a"},
        {"comment", "<p>a<!-- b -->c</p>", "ac"},
        {"template", "<p>a</p><template><p>b</p></template>", "a"},
        {"display none inline", "<p>a<span style='display:none'>b</span>c", "ac"},
        {"display none by class",
         "<style>.HD { display: none }</style><p>a</p><p class=HD>b</p><p>c", "a | c"},
        {"hidden attribute", "<p>a</p><div hidden><p>b</p></div>", "a"},
        {"a hidden block parts nothing", "<p>a<div style='display:none'>b</div>c</p>", "a | c"},
        {"pseudo-element rules hide nothing",
         "<style>div.c:before { display: none }</style><div class=c>a</div>", "a"},
        {"descendant rules hide nothing",
         "<style>.x p { display: none }</style><div class=x><p>a</p></div>", "a"},
        {"display set again",
         "<style>.HD { display: none } p.HD { display: block }</style>"
         "<p class=HD>a",
         "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(Texts(c.page), c.texts) << c.name;
}

// A superscript of digits right after a digit is the inserted part of a number: article
// 104<sup>1</sup> is article 104.1, in headings and text alike. Other superscripts stay as
// their text.
TEST(HtmlReader, ReadsRaisedDigitsAfterANumberAsOneNumber) {
    // W9 raises its text through a page rule, and B pulls a sup back down to the baseline, which
    // stops the joining.
    const std::string sheet =
        "<style>.W9 { vertical-align: super } .B { vertical-align: baseline }</style>";
    // A dot is put in only when the superscript holds digits alone and follows a digit directly:
    // "104<sup>1a</sup>" stays "1041a" and "104 <sup>1</sup>" stays "104 1".
    const struct {
        const char* name;
        std::string page;
        const char* texts;
    } cases[] = {
        {"sup", "<p>Статья 104<sup>1</sup>. Caption", "Статья 104.1. Caption"},
        {"two digits", "<p>статьи 12<sup>15</sup> и 13", "статьи 12.15 и 13"},
        {"the portal's class", sheet + "<p>пункт 2<span class=W9>1</span>)", "пункт 2.1)"},
        {"style attribute", "<p>4<span style='vertical-align: super'>2</span>", "4.2"},
        {"after a letter", "<p>м<sup>2</sup>", "м2"},
        {"after a blank", "<p>104 <sup>1</sup>", "104 1"},
        {"letters", "<p>104<sup>a</sup>", "104a"},
        {"digits and letters", "<p>104<sup>1a</sup>", "1041a"},
        {"empty", "<p>104<sup></sup>5", "1045"},
        {"made baseline by the page", sheet + "<p>104<sup class=B>1</sup>", "1041"},
        {"subscript", "<p>H<sub>2</sub>O 10<sub>2</sub>", "H2O 102"},
        {"at the start of a paragraph", "<p><sup>1</sup> Note", "1 Note"},
        {"a link inside", "<p>75<sup><a href=#n>1</a></sup>", "75.1"},
        {"in a heading", "<h3>Статья 67<sup>1</sup></h3>", "Статья 67.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(Texts(c.page), c.texts) << c.name;
}

// Line breaks come out as \v inside a paragraph, and a trailing break shows nothing. In pre, the
// newline right after the tag is dropped and every other line end starts a paragraph, so "\n\n"
// leaves an empty one between.
TEST(HtmlReader, LaysTextOutAsABrowserDoes) {
    const struct {
        const char* name;
        std::string page;
        const char* texts;
    } cases[] = {
        {"blanks collapse", "<p>  a \t\r\n  b  </p>", "a b"},
        {"across elements", "<p>a <b> b </b> c</p>", "a b c"},
        {"no-break spaces stay", "<p>№&nbsp;5&nbsp; &nbsp;x</p>", "№\u00a05\u00a0 \u00a0x"},
        {"entities", "<p>&laquo;a&raquo; &amp; &#1103; &#x44F; &lt;b&gt; &mdash;",
         "«a» & я я <b> —"},
        {"a paragraph of no-break spaces is empty", "<p>a</p><p>&nbsp; &nbsp;</p><p>b</p>",
         "a |  | b"},
        {"empty paragraph", "<p>a</p><p></p><p>b</p>", "a |  | b"},
        {"empty division", "<p>a</p><div></div><p>b</p>", "a | b"},
        {"line breaks", "<p>a<br>b <br> c<br/><br>d</p>", "a\vb\vc\v\vd"},
        {"a break at the start", "<p><br>a</p>", "\va"},
        {"a break at the end shows nothing", "<p>a<br></p><p>b<br> </p>", "a | b"},
        {"a break alone", "<p><br></p>", ""},
        {"preformatted lines", "<pre>\na  b\n\n\tc\r\nd\n</pre>", "a  b |  | \tc | d"},
        {"a break in preformatted text", "<pre>a<br>b</pre>", "a\vb"},
        {"white-space: pre", "<p style='white-space: pre'>a  b\nc</p>", "a  b | c"},
        {"white-space: normal inside pre",
         "<pre>a<span style='white-space:normal'>  b\n"
         "c</span></pre>",
         "a b c"},
        {"text outside every block", "a<p>b</p>c", "a | b | c"},
        {"a stray less-than sign", "<p>a < b</p>", "a < b"},
        {"conditional comments of word processors",
         "<p><![if !supportLists]>1.&nbsp;<![endif]>Item</p>", "1.\u00a0Item"},
        {"a less-than sign before a tag", "<p>a <<b>c</b></p>", "a <c"},
    };
    for (const auto& c : cases) EXPECT_EQ(Texts(c.page), c.texts) << c.name;
}

// A page's tables: each one's rows parted by " / ", the tables by " ; ", a nested table after
// the place of its cell ("in 0.1.2: ").
std::string LayoutsOf(const std::vector<TableShape>& tables) {
    std::string layouts;
    // Tables appear in the order the list gives them; a nested one is prefixed by the table, row
    // and cell of the cell that holds it.
    for (const TableShape& table : tables) {
        if (!layouts.empty()) layouts += " ; ";
        if (table.Parent.InTable()) {
            layouts += "in " + std::to_string(table.Parent.Table) + '.' +
                       std::to_string(table.Parent.Row) + '.' + std::to_string(table.Parent.Cell) +
                       ": ";
        }
        const std::vector<std::string> rows = testing::TableLayout(table);
        // The separator goes before each row but the first.
        for (std::size_t r = 0; r < rows.size(); ++r) layouts += (r > 0 ? " / " : "") + rows[r];
    }
    return layouts;
}

// The cells of a page's tables as a browser lays them out: the cells that a rowspan covers,
// which the markup leaves out, are put in; heading rows are a thead's and those of th cells
// alone; what a page puts between cells stays in the cell before it, a caption before the rows
// outside the table; hidden cells and empty rows leave nothing.
TEST(HtmlReader, LaysTablesOutAsABrowserDoes) {
    const struct {
        const char* name;
        std::string page;
        const char* places;
        const char* layouts;
    } cases[] = {
        {"colspan and rowspan", "<table><tr><td rowspan=2>a<td colspan=2>b<tr><td>c<td>d</table>",
         "a@0.0.0 | b@0.0.1 | c@0.1.1 | d@0.1.2", "a|2 a2 / ^0.0 a a"},
        {"a rowspan past a short row's end, an empty cell before it",
         "<table><tr><td>a<td>b<td rowspan=3>c<tr><td>d<td>e<tr><td>f</table>",
         "a@0.0.0 | b@0.0.1 | c@0.0.2 | d@0.1.0 | e@0.1.1 | f@0.2.0",
         "a a a|3 / a a ^0.2 / a a ^0.2"},
        {"a rowspan that a wide cell of the next row overlaps ends above it",
         "<table><tr><td>a<td rowspan=2>b<tr><td colspan=2>c<td>d</table>",
         "a@0.0.0 | b@0.0.1 | c@0.1.0 | d@0.1.1", "a a / a2 a"},
        {"rowspans end with their row group; rowspan=0 reaches to its end",
         "<table><tbody><tr><td rowspan=5>a<td>b<tr><td>c</tbody><tbody><tr><td>d<td>e</tbody>"
         "<tbody><tr><td rowspan=0>f<td>g<tr><td>h<tr><td>i</table>",
         "a@0.0.0 | b@0.0.1 | c@0.1.1 | d@0.2.0 | e@0.2.1 | f@0.3.0 | g@0.3.1 | h@0.4.1 | i@0.5.1",
         "a|2 a / ^0.0 a / a a / a|3 a / ^3.0 a / ^3.0 a"},
        {"heading rows",
         "<table><thead><tr><td>h</thead><tbody><tr><th>t<th>u<tr><th>m<td>x</tbody></table>",
         "h@0.0.0 | t@0.1.0 | u@0.1.1 | m@0.2.0 | x@0.2.1", "H:a / H:a a / a a"},
        {"a nested table, a caption, text between cells",
         "<p>before<table><caption>cap</caption><tr><td>a<table><tr><td>in</table>a2</td>"
         "between<td>b</tr></table><p>after",
         "before | cap | a@0.0.0 | in@1.0.0 | a2@0.0.0 | between@0.0.0 | b@0.0.1 | after",
         "a a ; in 0.0.0: a"},
        {"cells outside rows, and outside tables",
         "<table><td>a<td>b<tr><td>c</table><td>lone</td>", "a@0.0.0 | b@0.0.1 | c@0.1.0 | lone",
         "a a / a"},
        {"hidden cells and empty rows",
         "<table><tr></tr><tr><td>a<td style='display:none'>h<td>b<tr><td hidden>x</table>",
         "a@0.0.0 | b@0.0.1", "a a"},
        {"spans out of range or unreadable",
         "<table><tr><td colspan=0>a<td colspan=' +2x'>b<td colspan=-1>c<td colspan=5000>d"
         "<td rowspan=x>e</table>",
         "a@0.0.0 | b@0.0.1 | c@0.0.2 | d@0.0.3 | e@0.0.4", "a a2 a a1000 a"},
    };
    // The same list gives both strings: its table shapes first, then its paragraphs through
    // TakeAll.
    for (const auto& c : cases) {
        ParagraphList list = ReadHtmlParagraphList(c.page, "case.html");
        EXPECT_EQ(LayoutsOf(list.Tables()), c.layouts) << c.name;
        EXPECT_EQ(testing::PlacedTexts(list.TakeAll()), c.places) << c.name;
    }
}

// Cells that rowspans cover cost a page no bytes: a short page covers no more than 100,000.
TEST(HtmlReader, CoversAtMostItsBudgetOfCells) {
    // 1000 cells, each spanning 200 rows, would cover 1000 × 199 = 199,000 cells in the 199 rows
    // after the first; the budget stops the count at 100,000.
    std::string page = "<table><tr>";
    for (int i = 0; i < 1000; ++i) page += "<td rowspan=200>x";
    for (int i = 0; i < 199; ++i) page += "<tr>";
    ParagraphList list = ReadHtmlParagraphList(page + "</table>", "case.html");
    ASSERT_EQ(list.Tables().size(), 1u);
    std::size_t covered = 0;
    for (const TableRowShape& row : list.Tables()[0].Rows) {
        for (const TableCellShape& cell : row.Cells) covered += cell.Covered;
    }
    EXPECT_EQ(covered, 100'000u);
    // Covered cells add no paragraphs: the only paragraphs are the 1000 "x" cells of the first
    // row.
    EXPECT_EQ(list.Size(), 1000u);
}

// A page cut anywhere reads as far as it goes, without an error.
TEST(HtmlReader, ReadsAPageCutAnywhere) {
    // Every prefix of the fixture page, from length 0 up to the whole, in steps of 7 bytes, must
    // read without throwing and give no more paragraphs than the whole page does.
    const std::string page = ReadFileBytes((kDataDir / "portal_page.html").string());
    const std::size_t whole = Read(page).size();
    for (std::size_t length = 0; length <= page.size(); length += 7) {
        // Warnings are gathered but not checked, since a cut may fall inside a character.
        std::vector<std::string> warnings;
        EXPECT_LE(Read(page.substr(0, length), &warnings).size(), whole) << length;
    }
}

// Nesting as deep as this neither overflows the call stack nor takes long.
TEST(HtmlReader, ReadsDeeplyNestedElements) {
    // 100,000 levels deep; where the closing tag is "", the elements are never closed and the
    // reader must end them at the end of the page.
    constexpr int kDepth = 100000;
    const auto nested = [&](const std::string& open, const std::string& close) {
        std::string page = "<html><body>";
        for (int i = 0; i < kDepth; ++i) page += open;
        page += "5<sup>1</sup>";
        for (int i = 0; i < kDepth; ++i) page += close;
        return page;
    };
    // Every variant ends in "5<sup>1</sup>", so even under 100,000 sup elements the raised digit
    // still joins the number.
    EXPECT_EQ(Texts(nested("<div>", "</div>")), "5.1");
    EXPECT_EQ(Texts(nested("<span>", "")), "5.1");
    EXPECT_EQ(Texts(nested("<b><i>", "</i></b>")), "5.1");
    // Nested cells each start a table of their own, so only the last paragraph is checked.
    EXPECT_EQ(Read(nested("<table><tr><td>", "")).back().Text, "5.1");
    EXPECT_EQ(Texts(nested("<sup>", "</sup>")), "5.1");
    // Under a hidden block at every level nothing is shown at all.
    EXPECT_EQ(Texts(nested("<div style='display:none'>", "")), "");
}

// Bytes that are no text in the page's encoding read as U+FFFD; a NUL byte reads as a blank.
TEST(HtmlReader, ReadsBytesThatAreNoText) {
    std::vector<std::string> warnings;
    // The bytes between a and z are not well-formed UTF-8 although the page declares it; the
    // length 11 keeps the NUL, which a plain literal would end at.
    const std::string page = "<meta charset=utf-8><p>a\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80z</p>" +
                             std::string("<p>b\0c</p>", 11);
    const std::vector<SourceParagraph> paragraphs = Read(page, &warnings);
    ASSERT_EQ(paragraphs.size(), 2u);
    // Only the ends are checked, since how many U+FFFD a bad run gives is left open here.
    EXPECT_TRUE(paragraphs[0].Text.starts_with("a\uFFFD"));
    EXPECT_TRUE(paragraphs[0].Text.ends_with("\uFFFDz"));
    EXPECT_EQ(paragraphs[1].Text, "b c");
    // All the bad bytes together give a single warning.
    EXPECT_EQ(warnings.size(), 1u);
}

// A page of 100 MB: one paragraph as long as half of it, then paragraphs of a kilobyte.
TEST(HtmlReader, ReadsAVeryLargePage) {
    // 100 << 20 is 104,857,600 bytes; the extra 2048 covers the last paragraph, about a kilobyte,
    // carrying the page past kSize.
    constexpr std::size_t kSize = std::size_t{100} << 20;
    std::string page = "<html><body><p>";
    page.reserve(kSize + 2048);
    page.append(kSize / 2, 'a');
    page += "</p>";
    const std::string paragraph =
        "<p class=x>Статья 1<sup>1</sup>. " + std::string(1000, 'b') + "</p>\n";
    while (page.size() < kSize) page += paragraph;
    const ParagraphList paragraphs = ReadHtmlParagraphList(page, "large.html");
    ASSERT_GT(paragraphs.Size(), 1u);
    // The first paragraph is exactly the kSize / 2 letters a, and the last shows its superscript
    // joined as "1.1".
    EXPECT_EQ(paragraphs.Text(0).size(), kSize / 2);
    EXPECT_TRUE(paragraphs.Text(paragraphs.Size() - 1).starts_with("Статья 1.1. b"));
}

// The opener hands web pages to this reader whatever their extension, and the reader's
// warnings come with the paragraphs.
TEST(HtmlReader, FileOpenerReadsWebPages) {
    // A .doc extension on a page: the opener must pick the web reader by the bytes, not by the
    // name.
    const fs::path page = fs::temp_directory_path() / "cardinex_html_reader_test.doc";
    std::ofstream(page, std::ios::binary) << "<!DOCTYPE html><meta charset=utf-8><p>a\xFF</p>";
    const auto source = FileDocumentOpener().Open(page.string());
    // The file is gone before the checks, so they run on what Open has already read.
    fs::remove(page);
    // The source numbers its paragraphs from 1.
    ASSERT_EQ(source->Count(), 1);
    EXPECT_EQ(source->Paragraph(1).Text, "a\uFFFD");
    EXPECT_EQ(source->Warnings().size(), 1u);
}

// Every web page of the shared corpus, whatever its name, is read.
TEST(HtmlReader, ReadsEveryCorpusPage) {
    const fs::path corpus = CARDINEX_CORPUS_DIR;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    int read = 0;
    // A .doc file counts only when its bytes look like a page; .htm and .html files are read
    // either way.
    for (const fs::path& file : testing::FilesBelow(corpus, {".html", ".htm", ".doc"})) {
        const std::string path = file.string();
        const std::string bytes = ReadFileBytes(path);
        if (!kHtmlReader.Recognises(bytes) && !file.extension().string().starts_with(".htm"))
            continue;
        // An exception becomes a failure that names the file, so one bad page does not stop the
        // rest of the corpus from being read.
        try {
            EXPECT_FALSE(ReadHtmlParagraphs(bytes, path).empty()) << path;
            ++read;
        } catch (const std::exception& error) {
            ADD_FAILURE() << path << ": " << error.what();
        }
    }
    // At least one page must have been read, so a corpus with no pages in it fails rather than
    // passing empty.
    EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace cardinex
