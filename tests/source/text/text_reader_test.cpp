#include "source/text/text_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/file_bytes.h"
#include "fixture_files.h"
#include "golden_file.h"
#include "paragraph_dumps.h"
#include "source/file_opener.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

const fs::path kDataDir = fs::path(CARDINEX_TEST_DATA_DIR) / "source" / "text" / "data";

constexpr std::string_view kText = "Настоящий закон определяет порядок выезда";

// Each paragraph's text, after "[c] " for a centred one and "[r] " for a right-aligned one.
std::vector<std::string> Shapes(std::string_view bytes) {
    std::vector<std::string> shapes;
    for (const SourceParagraph& paragraph : ReadTextParagraphs(bytes, "case.txt")) {
        EXPECT_EQ(paragraph.FontName, "");
        const std::string mark = paragraph.Alignment == alCenter  ? "[c] "
                                 : paragraph.Alignment == alRight ? "[r] "
                                                                  : "";
        shapes.push_back(mark + paragraph.Text);
    }
    return shapes;
}

std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// A line of words exactly `columns` long.
std::string WordsLine(std::size_t columns) {
    std::string line;
    while (line.size() < columns) line += line.empty() ? "word" : " word";
    line.resize(columns);
    if (line.back() == ' ') line.back() = 'x';
    return line;
}

// Each fixture is a text as legal databases exported them; its .paragraphs holds the paragraph
// dump it must give, in the text form of `cardinex paragraphs`.
class TextFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(TextFixture, GivesItsParagraphDump) {
    const fs::path text = kDataDir / (GetParam() + ".txt");
    const fs::path golden = kDataDir / (GetParam() + ".paragraphs");
    testing::ExpectMatchesGolden(
        testing::DumpParagraphs(ReadTextParagraphs(ReadFileBytes(text.string()), text.string())),
        golden);
}

INSTANTIATE_TEST_SUITE_P(Text, TextFixture,
                         ::testing::ValuesIn(testing::FixtureNames(kDataDir, ".txt")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// The encoding comes from the byte-order mark, else from the bytes themselves: read in the
// wrong one, Russian text comes out as other letters.
TEST(TextReader, ReadsTheEncodingOfTheMarkOrOfTheBytes) {
    const std::u16string utf16 = u"Настоящий закон определяет порядок выезда";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-8", std::string(kText)},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + std::string(kText)},
        {"UTF-16LE with its mark", "\xFF\xFE" + Utf16(utf16, false)},
        {"UTF-16BE with its mark", "\xFE\xFF" + Utf16(utf16, true)},
        {"Windows-1251",
         "\xCD\xE0\xF1\xF2\xEE\xFF\xF9\xE8\xE9\x20\xE7\xE0\xEA\xEE\xED\x20\xEE\xEF\xF0\xE5\xE4\xE5"
         "\xEB\xFF\xE5\xF2\x20\xEF\xEE\xF0\xFF\xE4\xEE\xEA\x20\xE2\xFB\xE5\xE7\xE4\xE0"},
        {"KOI8-R",
         "\xEE\xC1\xD3\xD4\xCF\xD1\xDD\xC9\xCA\x20\xDA\xC1\xCB\xCF\xCE\x20\xCF\xD0\xD2\xC5\xC4\xC5"
         "\xCC\xD1\xC5\xD4\x20\xD0\xCF\xD2\xD1\xC4\xCF\xCB\x20\xD7\xD9\xC5\xDA\xC4\xC1"},
        {"CP866",
         "\x8D\xA0\xE1\xE2\xAE\xEF\xE9\xA8\xA9\x20\xA7\xA0\xAA\xAE\xAD\x20\xAE\xAF\xE0\xA5\xA4\xA5"
         "\xAB\xEF\xA5\xE2\x20\xAF\xAE\xE0\xEF\xA4\xAE\xAA\x20\xA2\xEB\xA5\xA7\xA4\xA0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shapes(c.bytes), std::vector<std::string>{std::string(kText)}) << c.name;
    }
}

// Damaged UTF-8 stays UTF-8 with U+FFFD where the damage is, rather than turning the whole text
// into the letters of a code page; UTF-16 cut inside a character loses only that one.
TEST(TextReader, ReadsBytesWithoutACharacterAsReplacementsAndSaysSo) {
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
        const char* warning;
    } cases[] = {
        {"a stray byte in UTF-8", "Настоящий \xFF закон", "Настоящий \uFFFD закон", "not UTF-8"},
        {"UTF-8 cut inside its last letter", "Настоящий закон\xD0", "Настоящий закон\uFFFD",
         "not UTF-8"},
        {"UTF-16 of an odd length", "\xFF\xFE" + Utf16(u"Закон", false) + "\x04", "Закон\uFFFD",
         "inside a UTF-16 character"},
        {"UTF-16 of nothing but half a character", "\xFE\xFF\x04", "\uFFFD",
         "inside a UTF-16 character"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> warnings;
        const std::vector<SourceParagraph> paragraphs =
            ReadTextParagraphs(c.bytes, "case.txt", &warnings);
        ASSERT_EQ(paragraphs.size(), 1u) << c.name;
        EXPECT_EQ(paragraphs.front().Text, c.text) << c.name;
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings.front().find(c.warning), std::string::npos) << warnings.front();
    }
    std::vector<std::string> warnings;
    ReadTextParagraphs("\xCD\xE0\xF1\xF2\xEE\xFF\xF9\xE8\xE9", "case.txt", &warnings);
    EXPECT_TRUE(warnings.empty()) << "a sound code page text";
}

// Every kind of line end ends a paragraph; a run of empty lines is one empty paragraph; a page
// break ends a paragraph and is no empty line of its own.
TEST(TextReader, EndsParagraphsAtLineEndsAndPageBreaks) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"CR LF, LF and CR", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"CR LF is one line end", "a\r\n\r\nb", {"a", "", "b"}},
        {"a run of empty lines", "a\n\n  \n\t\nb\n", {"a", "", "b"}},
        {"leading and trailing empty lines", "\n\na\n\n\n", {"", "a", ""}},
        {"no line end at the end", "a\nb", {"a", "b"}},
        {"blanks around a line", "   a b  \t\n", {"a b"}},
        {"a page break within a line", "a\fb", {"a", "b"}},
        {"a page break on a line of its own", "a\n\f\nb", {"a", "b"}},
        {"a page break at a line's end and start", "a\f\n\fb", {"a", "b"}},
        {"a page break after an empty line", "a\n\n\fb", {"a", "", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Shapes(c.text), c.paragraphs) << c.name;
}

// Tabs are text; other control characters (NUL, escape, DEL-like noise) are not.
TEST(TextReader, KeepsTabsAndDropsOtherControlCharacters) {
    const std::string words = " " + WordsLine(300);
    EXPECT_EQ(Shapes("a\tb\x01"
                     "c\x1b"
                     "d" +
                     words),
              std::vector<std::string>{"a\tbcd" + words});
}

// A hard-wrapped text gets its paragraphs back: a line broken at the width goes on in the next
// one, as long as that line keeps the indent of the paragraph's second line; centred blocks,
// right-pushed lines and deeply indented ones are paragraphs of their own.
TEST(TextReader, JoinsHardWrappedLines) {
    const std::string tail =
        "     Text  that  fills  its  lines  up  to  the width of the\n"
        "page,   so   that   the   width  is  known  from  the  text.\n"
        "     Then a short paragraph.\n"
        "     And another one.\n";
    const std::vector<std::string> tailParagraphs = {
        "Text that fills its lines up to the width of the page, so that the width is known from "
        "the text.",
        "Then a short paragraph.", "And another one."};
    const auto withTail = [&](std::vector<std::string> paragraphs) {
        paragraphs.insert(paragraphs.end(), tailParagraphs.begin(), tailParagraphs.end());
        return paragraphs;
    };
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"first-line indents, blanks filling lines out to the width",
         "     The   first   paragraph   starts  with  an  indent  and\n"
         "goes   on   at   the   left   edge   of   the   page,  where\n"
         "it ends.\n"
         "     The    second   one   starts   the   same   way,   with\n"
         "a short last line.\n",
         {"The first paragraph starts with an indent and goes on at the left edge of the page, "
          "where it ends.",
          "The second one starts the same way, with a short last line."}},
        {"no indents, paragraphs parted by empty lines",
         "Text   without  indents  goes  on  line  after  line  up  to\n"
         "the   width,   and   an  empty  line  ends  each  paragraph:\n"
         "like this.\n"
         "\n"
         "The   next   paragraph   begins   at  the  left  edge,  like\n"
         "the first.\n",
         {"Text without indents goes on line after line up to the width, and an empty line ends "
          "each paragraph: like this.",
          "", "The next paragraph begins at the left edge, like the first."}},
        {"a hanging indent",
         "    (As amended by the laws of 25.11.2009 N 266 and of\n"
         "       27.12.2009 N 363; of 28.06.2010 N 123; of 27.07.2010\n"
         "       N 204 and of 21.07.2014 N 242)\n"
         "\n" +
             tail,
         withTail({"(As amended by the laws of 25.11.2009 N 266 and of 27.12.2009 N 363; of "
                   "28.06.2010 N 123; of 27.07.2010 N 204 and of 21.07.2014 N 242)",
                   ""})},
        {"a heading with a hanging indent whose first lines happen to look centred",
         "     Article 16. Rights of the subject when decisions\n"
         "                 are made on the basis of\n"
         "                 automatically-processed personal data\n"
         "\n" +
             tail,
         withTail({"Article 16. Rights of the subject when decisions are made on the basis of "
                   "automatically-processed personal data",
                   ""})},
        {"a centred heading broken by hand",
         "     II. Procedures aimed at the early detection and the\n"
         "          prevention of breaches of the law of the\n"
         "                 Federation on personal data\n"
         "\n" +
             tail,
         withTail({"[c] II. Procedures aimed at the early detection and the\vprevention of "
                   "breaches of the law of the\vFederation on personal data",
                   ""})},
        {"a centred heading right under a paragraph",
         "     Text  that  fills  its  lines  up  to  the width of the\n"
         "page   and   is  followed  at  once  by  a  centred  heading\n"
         "                  CHAPTER 2. GENERAL RULES\n"
         "     Text  that  fills  its  lines  up  to  the width of the\n"
         "page.\n",
         {"Text that fills its lines up to the width of the page and is followed at once by a "
          "centred heading",
          "[c] CHAPTER 2. GENERAL RULES",
          "Text that fills its lines up to the width of the page."}},
        {"a line pushed to the right, and one indented a third of the width",
         "     Text  that  fills  its  lines  up  to  the width of the\n"
         "page,   so   that   the   width  is  known  from  the  text.\n"
         "                                              Appendix N 1\n"
         "                      APPROVED by the order of the minister\n"
         "of   sport,  which  a  flush-left  line  does  not  continue\n"
         "here.\n",
         {"Text that fills its lines up to the width of the page, so that the width is known from "
          "the text.",
          "[r] Appendix N 1", "APPROVED by the order of the minister",
          "of sport, which a flush-left line does not continue here."}},
        {"a page break",
         "     Text  that  fills  its  lines  up  to  the width of the\n"
         "page,   so   that   the   width  is  known  from  the  text,\n"
         "\f\n"
         "and goes on after a page break as another paragraph.\n",
         {"Text that fills its lines up to the width of the page, so that the width is known from "
          "the text,",
          "and goes on after a page break as another paragraph."}},
        {"hyphens at line ends",
         "     A  line  may  end  in a hyphen that is part of a state-\n"
         "owned   word,   or   in  a  dash  that  parts  two  words  -\n"
         "which   keeps  its  blanks;  before  a  capital  letter,  X-\n"
         "Ray keeps the blank.\n",
         {"A line may end in a hyphen that is part of a state-owned word, or in a dash that parts "
          "two words - which keeps its blanks; before a capital letter, X- Ray keeps the blank."}},
    };
    for (const auto& c : cases) EXPECT_EQ(Shapes(c.text), c.paragraphs) << c.name;
}

// A text of one line a paragraph is left as it is, long lines and all: too wide for a page, or
// with too few lines near its widest to have been broken there.
TEST(TextReader, LeavesTextThatIsNotHardWrapped) {
    for (const std::vector<std::size_t>& lengths :
         {std::vector<std::size_t>{300, 280, 120, 60, 20},
          std::vector<std::size_t>{150, 40, 90, 120, 70, 30, 100, 60, 140, 80}}) {
        std::string text;
        std::vector<std::string> lines;
        for (const std::size_t length : lengths) {
            lines.push_back(WordsLine(length));
            text += lines.back() + "\n";
        }
        EXPECT_EQ(Shapes(text), lines) << lengths.front();
    }
}

// One paragraph of many megabytes is read whole, and as one paragraph.
TEST(TextReader, ReadsALineOfManyMegabytes) {
    const std::string line = WordsLine(std::size_t{6} << 20);
    const std::vector<SourceParagraph> paragraphs = ReadTextParagraphs(line + "\n", "long.txt");
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(paragraphs.front().Text, line);
}

// Binary data is refused with the file's name, not read as paragraphs of garbage.
TEST(TextReader, RefusesBinaryData) {
    std::string noise;
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919) % 255 + 1);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a NUL byte among text", std::string("Статья 1\0."sv)},
        {"UTF-16 without its mark", Utf16(u"Статья 1", false)},
        {"bytes of every value but NUL", noise},
        {"control characters in a short file", "ab\x01\x02"},
    };
    for (const auto& c : cases) {
        try {
            ReadTextParagraphs(c.bytes, "data.txt");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), "data.txt") << c.name;
            EXPECT_NE(std::string(error.what()).find("binary"), std::string::npos) << c.name;
        }
    }
}

// Every text of the shared corpus, laws and office-suite exports alike, is read or refused
// with a FileError; nothing else may escape.
TEST(TextReader, ReadsEveryCorpusText) {
    const fs::path corpus = CARDINEX_CORPUS_DIR;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    EXPECT_GT(testing::ReadEachOrRefuse(corpus, {".txt"},
                                        [](const std::string& bytes, const std::string& path) {
                                            ReadTextParagraphs(bytes, path);
                                        }),
              0);
}

}  // namespace
}  // namespace cardinex
