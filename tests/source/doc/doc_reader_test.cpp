/*
 * Builds small Word documents in memory with the test writer, reads them back with the .doc
 * reader, and compares a tab-separated dump of each paragraph: its number, alignment, font name
 * and text, with controls escaped. Helpers wrap single sprms and runs so each case states only
 * what it changes, and ExpectDumps runs a table of named cases. The tests cover paragraph, cell
 * and section marks, fields, hidden text, alignment and fonts resolved through styles, pages and
 * pieces, and Word 6 input. They also cover refusals of unreadable files, damaged streams read as
 * far as they go, and sprm groups cut short.
 */
#include "source/doc/doc_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/error.h"
#include "doc_writer.h"
#include "paragraph_dumps.h"
#include "source/doc/doc_sprms.h"

namespace cardinex {
namespace {

using testing::DocSprm;
using testing::DocWriterDocument;
using testing::DocWriterRun;
using testing::DocWriterStyle;
using testing::Word6Sprm;

constexpr std::uint16_t kParagraphJc = 0x2461;
// The second justification code. When both codes appear in one group, the later of the two
// decides, as the alignment test checks.
constexpr std::uint16_t kParagraphJc80 = 0x2403;
constexpr std::uint16_t kFontAscii = 0x4A4F;
constexpr std::uint16_t kFontOther = 0x4A51;
constexpr std::uint16_t kCharacterStyle = 0x4A30;
constexpr std::uint16_t kHidden = 0x083C;
constexpr std::uint16_t kSymbol = 0x6A09;

// Each helper returns the encoded bytes of one or two sprms, so they can be concatenated into one
// property group; DocSprm's last argument is the operand size.
std::string Jc(std::uint32_t value) { return DocSprm(kParagraphJc, value, 1); }
// Sets separate fonts for ASCII characters and for other characters. Fonts(0, 1) puts Latin
// letters and the paragraph mark in Times New Roman and Cyrillic letters in Arial.
std::string Fonts(std::uint32_t ascii, std::uint32_t other) {
    return DocSprm(kFontAscii, ascii, 2) + DocSprm(kFontOther, other, 2);
}
std::string Hidden(std::uint32_t value) { return DocSprm(kHidden, value, 1); }

// The fields follow DocWriterRun's order: text, character sprms, paragraph sprms, then the
// paragraph style index, where style 0 is the plain one.
DocWriterRun TextRun(std::u16string text, std::string characterSprms = {},
                     std::string paragraphSprms = {}, std::uint16_t style = 0) {
    return {std::move(text), std::move(characterSprms), std::move(paragraphSprms), style};
}

// Fonts 0 Times New Roman, 1 Arial, 2 Symbol; style 0 plain.
DocWriterDocument Document(std::vector<DocWriterRun> runs) {
    DocWriterDocument document;
    document.Fonts = {"Times New Roman", "Arial", "Symbol"};
    document.Runs = std::move(runs);
    return document;
}

// Reads the file under the name case.doc; every error expected in the refusal test starts with
// that name.
std::string Dump(const std::string& bytes) {
    return testing::DumpParagraphs(ReadDocParagraphs(bytes, "case.doc"));
}

struct CaseRow {
    const char* name;
    DocWriterDocument document;
    std::string dump;
};

// Each failure carries the case name, so a mismatch in a long table of cases can be traced.
void ExpectDumps(const std::vector<CaseRow>& cases) {
    for (const CaseRow& c : cases) {
        EXPECT_EQ(Dump(testing::WriteDoc(c.document)), c.dump) << c.name;
    }
}

// SectionStarts holds the character positions in the main text where a section begins.
DocWriterDocument WithSections(DocWriterDocument document, std::vector<std::uint32_t> starts) {
    document.SectionStarts = std::move(starts);
    return document;
}

DocWriterDocument EightBit(DocWriterDocument document) {
    document.EightBit = true;
    return document;
}

// Paragraph marks, cell and row ends, section marks and the characters the text keeps.
TEST(DocReader, EndsParagraphsAndKeepsTextCharacters) {
    // In the first case the lone \a after B's cell mark is the row end, giving the empty paragraph
    // 4. In the section case P is at 0, the first \f at 4 and the second \f at 18, so only the \f
    // at 18 is followed by a section start at 19 and ends a paragraph; the \f at 4 stays in the
    // text as \f. The byte 1E reads as U+2011 and 1F as U+00AD.
    ExpectDumps({
        {"cell marks end paragraphs, a row end gives one empty paragraph",
         Document({TextRun(u"One\rA\aB\a\aLast\r")}),
         "1\t0\tTimes New Roman\tOne\n2\t0\tTimes New Roman\tA\n3\t0\tTimes New Roman\tB\n"
         "4\t0\tTimes New Roman\t\n5\t0\tTimes New Roman\tLast\n"},
        {"a section mark ends a paragraph only where a section ends",
         WithSections(Document({TextRun(u"Page\fbreak\rSection\fNext\r")}), {19}),
         "1\t0\tTimes New Roman\tPage\\fbreak\n2\t0\tTimes New Roman\tSection\n"
         "3\t0\tTimes New Roman\tNext\n"},
        {"tab, line break, no-break space and the two hyphens",
         Document({TextRun(u"a\tb\vc\u00A0d\x1E"
                           u"e\x1F"
                           u"f\r")}),
         "1\t0\tTimes New Roman\ta\\tb\\vc\\u00a0d\\u2011e\\u00adf\n"},
        {"pictures, drawn objects, note and comment marks and other controls are left out",
         Document({TextRun(u"a\x01"
                           u"b\x08"
                           u"c\x02"
                           u"d\x05"
                           u"e\x03"
                           u"f\x04"
                           u"g\x10"
                           u"h\r")}),
         "1\t0\tTimes New Roman\tabcdefgh\n"},
        {"a surrogate pair is one character", Document({TextRun(u"\U0001F600\r")}),
         "1\t0\tTimes New Roman\t\U0001F600\n"},
        {"a last paragraph without a mark counts", Document({TextRun(u"One\rTwo")}),
         "1\t0\tTimes New Roman\tOne\n2\t0\tTimes New Roman\tTwo\n"},
        {"8-bit pieces go through the format's own byte table",
         EightBit(Document({TextRun(u"\u0080\u008E\u009E\u201C\u0160\u00E9\r")})),
         "1\t0\tTimes New Roman\t\u0080\u008E\u009E\u201C\u0160\u00E9\n"},
    });
}

// Only the main text is read: notes, headers and text boxes follow it.
TEST(DocReader, StopsAtTheEndOfTheMainText) {
    DocWriterDocument document = Document({TextRun(u"Body\r")});
    // Text placed after the main text in the written file; the dump must hold only Body.
    document.TextAfterMain = u"Footnote\rHeader\r";
    EXPECT_EQ(Dump(testing::WriteDoc(document)), "1\t0\tTimes New Roman\tBody\n");
}

// Field instructions are left out and results kept, at any nesting depth.
TEST(DocReader, KeepsFieldResultsOnly) {
    std::u16string deep;
    // Builds 100 nested fields without separators around x. None of them has a result, so only the
    // text after the last end survives, whatever depth limit the reader keeps.
    for (int level = 0; level < 100; ++level) deep += u"\x13 IF ";
    deep += u"x";
    for (int level = 0; level < 100; ++level) deep += u"\x15";
    // In the nested case, the inner PAGE field and its result 1 lie inside the outer field's
    // instruction and are dropped. The outer result yes is kept. The second PAGE field has no
    // separator, so nothing is added between the two pipes.
    ExpectDumps({
        {"result kept, instruction left out",
         Document({TextRun(u"A \x13 HYPERLINK \"http://x\" \x14link\x15 B\r")}),
         "1\t0\tTimes New Roman\tA link B\n"},
        {"nested fields, a field without a separator gives nothing",
         Document({TextRun(u"\x13 IF \x13 PAGE \x14"
                           u"1\x15 = 1 \x14yes\x15|\x13 PAGE \x15|\r")}),
         "1\t0\tTimes New Roman\tyes||\n"},
        {"stray separators and ends are ignored",
         Document({TextRun(u"a\x14"
                           u"b\x15"
                           u"c\r")}),
         "1\t0\tTimes New Roman\tabc\n"},
        {"nesting deeper than the stack holds", Document({TextRun(deep + u"after\r")}),
         "1\t0\tTimes New Roman\tafter\n"},
        {"a field result across paragraphs", Document({TextRun(u"\x13 TOC \x14One\rTwo\x15\r")}),
         "1\t0\tTimes New Roman\tOne\n2\t0\tTimes New Roman\tTwo\n"},
    });
}

// Hidden text is left out; the direct toggle works against the style's value.
TEST(DocReader, LeavesOutHiddenText) {
    // Style 1 is hidden. The expected dump shows that 0x81 sets the opposite of the style's value,
    // so " back" shows. It also shows that 0x80 takes the style's own value, so " like style"
    // stays hidden along with "gone".
    DocWriterDocument styled =
        Document({TextRun(u"gone", {}, {}, 1), TextRun(u" back", Hidden(0x81), {}, 1),
                  TextRun(u" like style", Hidden(0x80), {}, 1), TextRun(u"\r", {}, {}, 1)});
    styled.Styles = {DocWriterStyle{}, DocWriterStyle{0, false, {}, Hidden(1)}};
    ExpectDumps({
        {"direct hidden text",
         Document({TextRun(u"shown "), TextRun(u"hidden", Hidden(1)), TextRun(u" again", Hidden(0)),
                   TextRun(u"\r")}),
         "1\t0\tTimes New Roman\tshown  again\n"},
        {"toggles against a hidden paragraph style", styled, "1\t0\tTimes New Roman\t back\n"},
    });
}

// Alignment: the paragraph style through its base styles, then the disk page entry, then the
// piece's modifier; of the two justification sprms the later wins.
TEST(DocReader, TakesAlignmentFromStylesPagesAndPieces) {
    // Style 1 is based on style 0 and sets justification 1. Style 2 is based on style 1 and sets
    // nothing, so a paragraph in style 2 gets 1 only by walking the chain.
    std::vector<DocWriterStyle> styles = {DocWriterStyle{}, DocWriterStyle{0, false, Jc(1), {}},
                                          DocWriterStyle{1, false, {}, {}}};
    DocWriterDocument chain =
        Document({TextRun(u"inherited\r", {}, {}, 2), TextRun(u"own\r", {}, Jc(2), 2)});
    chain.Styles = styles;
    DocWriterDocument looped = Document({TextRun(u"loop\r", {}, {}, 1)});
    // Styles 0 and 1 name each other as base. The reader must stop walking the chain and give the
    // default alignment 0.
    looped.Styles = {DocWriterStyle{1, false, {}, {}}, DocWriterStyle{0, false, {}, {}}};
    DocWriterDocument pieceGroup = Document({TextRun(u"piece\r", {}, Jc(1))});
    // The page entry gives 1 and the piece gives 2. The expected 2 shows that the piece is applied
    // after the page entry.
    pieceGroup.PieceSprms = Jc(2);
    DocWriterDocument pieceSprm = Document({TextRun(u"piece\r", {}, Jc(2))});
    // (5 << 1) | (1 << 8) is 0x10A. The page entry says 2, so the expected alignment 1 can only
    // come from this single sprm.
    pieceSprm.PiecePrm = (5 << 1) | (1 << 8);  // one sprm: justification, centred
    // For the later-wins case, a gets 3 from its later sprm and b gets 2 from its later sprm.
    // Alignments 5 and 9 pass through as read, while 6 and 10 fall back to 0.
    ExpectDumps({
        {"style chain, then the page entry", chain,
         "1\t1\tTimes New Roman\tinherited\n2\t2\tTimes New Roman\town\n"},
        {"a looping chain ends", looped, "1\t0\tTimes New Roman\tloop\n"},
        {"the later of the two sprms wins",
         Document({TextRun(u"a\r", {}, DocSprm(kParagraphJc80, 2, 1) + Jc(3)),
                   TextRun(u"b\r", {}, Jc(3) + DocSprm(kParagraphJc80, 2, 1))}),
         "1\t3\tTimes New Roman\ta\n2\t2\tTimes New Roman\tb\n"},
        {"object model values kept, others left",
         Document({TextRun(u"a\r", {}, Jc(5)), TextRun(u"b\r", {}, Jc(6)),
                   TextRun(u"c\r", {}, Jc(9)), TextRun(u"d\r", {}, Jc(10))}),
         "1\t5\tTimes New Roman\ta\n2\t0\tTimes New Roman\tb\n3\t9\tTimes New Roman\tc\n"
         "4\t0\tTimes New Roman\td\n"},
        {"a piece's property group", pieceGroup, "1\t2\tTimes New Roman\tpiece\n"},
        {"a piece's single sprm", pieceSprm, "1\t1\tTimes New Roman\tpiece\n"},
    });
}

// A character's font is its slot's: ASCII characters and the mark in one, Cyrillic in
// another; the paragraph's font is the one they share.
TEST(DocReader, GivesEachCharacterItsSlotsFont) {
    // The run names character style 1 through kCharacterStyle, and that style's fonts (Arial in
    // both slots) give the paragraph its font.
    DocWriterDocument characterStyle =
        Document({TextRun(u"styled\r", DocSprm(kCharacterStyle, 1, 2))});
    characterStyle.Styles = {DocWriterStyle{}, DocWriterStyle{0x0FFF, true, {}, Fonts(1, 1)}};
    DocWriterDocument defaults = Document({TextRun(u"default\r")});
    // With no font sprm at all, the characters take the style sheet's default, font 1.
    defaults.DefaultFont = 1;
    DocWriterDocument paragraphStyle = Document({TextRun(u"from style\r", {}, {}, 1)});
    paragraphStyle.Styles = {DocWriterStyle{}, DocWriterStyle{0, false, {}, Fonts(1, 1)}};
    // The dump's font field is empty when the characters and the mark do not share one font. In
    // "Latin Кириллица" the Latin letters take font 0 and the Cyrillic ones font 1. In "Кириллица"
    // with Fonts(0, 1), the mark takes the ASCII slot's font 0. In the symbol case, 2 | 0xF0B7 <<
    // 16 is 0xF0B70002: font 2 with the character F0B7, which replaces the run's "(" and shares
    // Symbol with the mark.
    ExpectDumps({
        {"Latin and Cyrillic in different fonts",
         Document({TextRun(u"Latin Кириллица\r", Fonts(0, 1))}), "1\t0\t\tLatin Кириллица\n"},
        {"Cyrillic and the mark in one font", Document({TextRun(u"Кириллица\r", Fonts(1, 1))}),
         "1\t0\tArial\tКириллица\n"},
        {"Cyrillic in one font, the mark in another",
         Document({TextRun(u"Кириллица\r", Fonts(0, 1))}), "1\t0\t\tКириллица\n"},
        {"character style", characterStyle, "1\t0\tArial\tstyled\n"},
        {"paragraph style", paragraphStyle, "1\t0\tArial\tfrom style\n"},
        {"style sheet default", defaults, "1\t0\tArial\tdefault\n"},
        {"a font outside the table has no name", Document({TextRun(u"x\r", Fonts(99, 99))}),
         "1\t0\t\tx\n"},
        {"a symbol gives its character in its font",
         Document({TextRun(u"(", Fonts(1, 1) + DocSprm(kSymbol, 2 | 0xF0B7u << 16, 4)),
                   TextRun(u"\r", Fonts(2, 2))}),
         "1\t0\tSymbol\t\uF0B7\n"},
    });
}

// Word 6 text is 8-bit in the code page of the font's character set, else of the language;
// its sprms have one-byte codes.
TEST(DocReader, ReadsWord6Documents) {
    DocWriterDocument document;
    document.Word6 = true;
    document.Fonts = {"Times New Roman Cyr", "Arial", "Symbol"};
    // Font 0's character set picks the code page for Закон. Arial's set 0 leaves the choice to the
    // language, which the second run's sprm 97 changes from the document's 0x0409 to read Статья
    // 1.
    document.FontCharsets = {204, 0, 2};
    document.Language = 0x0409;
    // Word6Sprm takes a one-byte code. As the expected fonts and alignments show, 93 sets the font
    // index and 5 the justification. The PAGE field leaves only its result 1 and the tab. The
    // symbol run's raw operand bytes after sprm 74 read back as F0B7 in Symbol.
    document.Runs = {
        TextRun(u"Закон\r", Word6Sprm(93, 0, 2), Word6Sprm(5, 1, 1)),
        TextRun(u"Статья 1\r", Word6Sprm(93, 1, 2) + Word6Sprm(97, 0x0419, 2)),
        TextRun(u"\x13 PAGE \x14"
                u"1\x15\t\r",
                Word6Sprm(93, 1, 2), Word6Sprm(5, 3, 1)),
        TextRun(u"(", Word6Sprm(93, 2, 2) + Word6Sprm(74, 3, 1) + std::string("\x02\x00\xB7", 3)),
        TextRun(u"\r", Word6Sprm(93, 2, 2)),
    };
    EXPECT_EQ(Dump(testing::WriteDoc(document)),
              "1\t1\tTimes New Roman Cyr\tЗакон\n2\t0\tArial\tСтатья 1\n3\t3\tArial\t1\\t\n"
              "4\t0\tSymbol\t\uF0B7\n");
}

// Copies the streams, applies change to each stream of the given name, and writes a new compound
// file. Each bad case therefore damages one stream of an otherwise good document.
std::string WithStream(std::vector<std::pair<std::string, std::string>> streams,
                       const std::string& name, const std::function<void(std::string&)>& change) {
    for (auto& [streamName, bytes] : streams) {
        if (streamName == name) change(bytes);
    }
    return testing::WriteCompoundFile(streams);
}

// Input that is no Word document, or one that cannot be read, gives an error naming the file.
TEST(DocReader, RefusesWhatItCannotRead) {
    // The streams of a good one-paragraph document; the cases below copy and alter them.
    const auto streams = testing::DocStreams(Document({TextRun(u"text\r")}));
    DocWriterDocument encrypted = Document({TextRun(u"text\r")});
    encrypted.Encrypted = true;
    auto withoutTable = streams;
    // Drops the last stream written; the case that uses this copy expects the table stream to be
    // missing.
    withoutTable.pop_back();
    struct BadCase {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    // In the encrypted case, 0x380 bytes from offset 0x20 are overwritten, so the refusal must
    // come from the first 32 bytes alone. In the piece-table case, the eight bytes at 0x9A + 8 *
    // 33 = 0x1A2 are zeroed, which is the 34th eight-byte entry counted from 0x9A.
    const BadCase cases[] = {
        {"a damaged compound file", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "junk",
         "case.doc: damaged compound file"},
        {"no WordDocument stream", testing::WriteCompoundFile({{"Workbook", "x"}}),
         "case.doc: damaged Word document"},
        {"a short FIB", WithStream(streams, "WordDocument", [](std::string& s) { s.resize(40); }),
         "case.doc: damaged Word document"},
        {"Word 2",
         WithStream(streams, "WordDocument",
                    [](std::string& s) {
                        // Writes 45 into the two bytes at offset 2 of the WordDocument stream, a
                        // value the reader must take as a version older than Word 6.
                        s[2] = 45;
                        s[3] = 0;
                    }),
         "case.doc: Word documents older than Word 6 are not supported"},
        {"encrypted, its FIB past the first 32 bytes too",
         WithStream(testing::DocStreams(encrypted), "WordDocument",
                    [](std::string& s) { s.replace(0x20, 0x380, 0x380, '\xA5'); }),
         "case.doc: password-protected Word document"},
        {"an encrypted Word 2007+ package",
         testing::WriteCompoundFile({{"EncryptionInfo", "x"}, {"EncryptedPackage", "y"}}),
         "case.doc: password-protected Word 2007+ document"},
        {"no table stream", testing::WriteCompoundFile(withoutTable),
         "case.doc: damaged Word document"},
        {"no piece table",
         WithStream(streams, "WordDocument",
                    [](std::string& s) { s.replace(0x9A + 8 * 33, 8, 8, '\0'); }),
         "case.doc: damaged Word document"},
    };
    // Every case must throw FileError. Returning normally fails the case, and the message must
    // begin with the expected text, so a refusal for a different reason fails too.
    for (const BadCase& c : cases) {
        try {
            ReadDocParagraphs(c.bytes, "case.doc");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const FileError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.problem))
                << c.name << ": " << error.what();
        }
    }
}

// Pieces and disk pages that point outside their stream: text as far as it goes, formatting
// from the styles.
TEST(DocReader, ReadsDamagedDocumentsAsFarAsTheyGo) {
    // The document has Arial and justification 1 only as direct formatting, so losing the disk
    // pages shows up as Times New Roman and alignment 0.
    const auto streams =
        testing::DocStreams(Document({TextRun(u"First\rSecond\r", Fonts(1, 1), Jc(1))}));
    const std::string cut = WithStream(streams, "WordDocument", [](std::string& s) {
        // The 0x400 + 18 = 1042 bytes leave nine UTF-16 units: F, i, r, s, t, the mark, then S, e,
        // c.
        s.resize(0x400 + 2 * 9);  // the text start plus nine characters; the pages are gone
    });
    EXPECT_EQ(Dump(cut), "1\t0\tTimes New Roman\tFirst\n2\t0\tTimes New Roman\tSec\n");
}

// A group of sprms that ends inside a sprm ends there, whatever part of the sprm is missing.
TEST(DocSprmReader, StopsAtASprmCutShort) {
    // Each case is a group too short for its first sprm, paired with whether it is read as Word 6.
    // Next must return false on its first call instead of giving a partial sprm.
    const std::pair<std::string, bool> cases[] = {
        {std::string("\x0D\xC6", 2), false},          // variable size, no size byte
        {std::string("\x0D\xC6\x05\x01", 4), false},  // size past the end
        {std::string("\x08\xD6\x10", 3), false},      // table definition, half a size
        {std::string("\x15\xC6\xFF\x01", 4), false},  // tab changes cut short
        {std::string("\x3C\x08", 2), false},          // fixed operand missing
        {std::string("\x0C", 1), true},               // Word 6: variable, no size byte
        {std::string("\x5D\x01", 2), true},           // Word 6: font, half an operand
    };
    for (const auto& [grpprl, word6] : cases) {
        DocSprmReader reader(grpprl, word6);
        DocSprmRecord sprm;
        EXPECT_FALSE(reader.Next(sprm)) << ::testing::PrintToString(grpprl);
    }
}

}  // namespace
}  // namespace cardinex
