#include "source/docx/docx_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/error.h"
#include "core/file_bytes.h"
#include "fixture_files.h"
#include "golden_file.h"
#include "paragraph_dumps.h"
#include "source/containers/compound_file.h"
#include "source/containers/encrypted_package.h"
#include "source/docx/docx_document_state.h"
#include "source/docx/docx_properties.h"
#include "source/file_opener.h"
#include "table_layout.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = fs::path(CARDINEX_TEST_DATA_DIR) / "source" / "docx" / "data";

// Each fixture is written by make_fixtures.py and named after the fault it guards; its .txt
// holds the paragraph dump it must give, in the text form of `cardinex paragraphs`.
class DocxFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(DocxFixture, GivesItsParagraphDump) {
    const fs::path docx = kDataDir / (GetParam() + ".docx");
    const fs::path golden = kDataDir / (GetParam() + ".txt");
    testing::ExpectMatchesGolden(
        testing::DumpParagraphs(ReadDocxParagraphs(ReadFileBytes(docx.string()), docx.string())),
        golden);
}

INSTANTIATE_TEST_SUITE_P(Docx, DocxFixture,
                         ::testing::ValuesIn(testing::FixtureNames(kDataDir, ".docx")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

TEST(DocxReader, MapsEveryJustificationValue) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"left", alLeft},
        {"start", alLeft},
        {"center", alCenter},
        {"right", alRight},
        {"end", alRight},
        {"both", alJustify},
        {"distribute", alDistribute},
        {"mediumKashida", alJustifyMedium},
        {"highKashida", alJustifyHigh},
        {"lowKashida", alJustifyLow},
        {"thaiDistribute", alThaiJustify},
        {"numTab", alLeft},
        {"justify", alLeft},  // a value of other vocabularies, not of WordprocessingML
        {"", alLeft},
        {"Center", alLeft},  // values are case-sensitive
    };
    for (const auto& [value, alignment] : cases) {
        EXPECT_EQ(AlignmentOfJustification(value), alignment) << value;
    }
}

TEST(DocxReader, ChoosesTheFontSlotOfEachCharacter) {
    struct Case {
        char32_t character;
        bool complexRun;
        FontSlot slot;
    };
    const Case cases[] = {
        {U'A', false, fsAscii},      {U' ', false, fsAscii},       {U'7', false, fsAscii},
        {0x7F, false, fsAscii},      {0xA0, false, fsHAnsi},       {U'é', false, fsHAnsi},
        {U'Ж', false, fsHAnsi},      {U'№', false, fsHAnsi},       {U'—', false, fsHAnsi},
        {U'α', false, fsHAnsi},      {U'א', false, fsCs},          {U'ب', false, fsCs},
        {U'ก', false, fsCs},         {U'क', false, fsCs},          {0xFEFC, false, fsCs},
        {U'漢', false, fsEastAsia},  {U'あ', false, fsEastAsia},   {U'한', false, fsEastAsia},
        {0xFF21, false, fsEastAsia}, {0x20000, false, fsEastAsia}, {0xF0B7, false, fsHAnsi},
        {U'A', true, fsCs},          {U'Ж', true, fsCs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontSlotOf(c.character, c.complexRun), c.slot)
            << std::hex << static_cast<std::uint32_t>(c.character) << " " << c.complexRun;
    }
}

using PartParser = void (*)(std::string_view bytes, const std::string& path,
                            const std::string& part, XmlPartHandler& handler);

// The main-part tests run through the parse that a package's parts take (into a tree where the
// part allows it) and through the streaming parser alone, which takes every part the tree
// cannot.
class DocxMainPart : public ::testing::TestWithParam<PartParser> {};

INSTANTIATE_TEST_SUITE_P(Parsers, DocxMainPart, ::testing::Values(&ParseXmlPart, &StreamXmlPart),
                         [](const ::testing::TestParamInfo<PartParser>& info) {
                             return info.param == &ParseXmlPart ? "Whole" : "Streamed";
                         });

// The message of the FileError that reading the main part gives, or "" when it reads.
std::string MainPartError(const std::string& xml,
                          std::size_t mostParagraphs = DocxDocumentState::kMostParagraphs,
                          PartParser parse = &ParseXmlPart) {
    const DocxStyles styles;
    DocxDocumentState state(styles, "law.docx", "word/document.xml", mostParagraphs);
    try {
        parse(xml, "law.docx", "word/document.xml", state);
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), "law.docx");
        return error.what();
    }
    return "";
}

const std::string kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

std::string Document(const std::string& body) {
    return "<w:document xmlns:w=\"" + kWordNamespace + "\"><w:body>" + body +
           "</w:body></w:document>";
}

// Malformed or hostile main parts end in an error that names the part and what is wrong.
TEST_P(DocxMainPart, RefusesBadMainParts) {
    struct Case {
        const char* name;
        std::string xml;
        std::string message;
    };
    const Case cases[] = {
        {"unclosed element", Document("<w:p><w:r>"),
         "malformed XML in the part word/document.xml at byte 103: mismatched tag"},
        {"empty part", "",
         "malformed XML in the part word/document.xml at byte 0: no element found"},
        {"document type declaration",
         "<!DOCTYPE d [<!ENTITY a \"aaaa\">]>" + Document("<w:p><w:r><w:t>&a;</w:t></w:r></w:p>"),
         "the part word/document.xml has a document type declaration"},
        {"root of another vocabulary", "<document><body/></document>",
         "the main part word/document.xml is not a WordprocessingML document"},
        {"elements nested past the limit", Document([] {
             std::string deep;
             for (int i = 0; i < 10000; ++i) deep += "<w:sdt>";
             for (int i = 0; i < 10000; ++i) deep += "</w:sdt>";
             return deep;
         }()),
         "elements nested deeper than 10000 levels"},
        {"unbound prefix", Document("<q:p/>"),
         "malformed XML in the part word/document.xml at byte 91: unbound prefix q"},
        {"text after the root", Document("") + "~",
         "malformed XML in the part word/document.xml at byte 113: not well-formed"},
        {"unknown entity", Document("<w:p><w:r><w:t>&nbsp;</w:t></w:r></w:p>"),
         "malformed XML in the part word/document.xml at byte 106: undefined entity"},
        {"invalid UTF-8", Document("<w:p><w:r><w:t>\xC0\xAF</w:t></w:r></w:p>"),
         "malformed XML in the part word/document.xml at byte 106: not well-formed"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(
            MainPartError(c.xml, DocxDocumentState::kMostParagraphs, GetParam()).find(c.message),
            std::string::npos)
            << c.name << ": "
            << MainPartError(c.xml, DocxDocumentState::kMostParagraphs, GetParam());
    }
}

// The texts of the paragraphs that a main part gives, joined by "|".
std::string MainPartTexts(const std::string& xml, PartParser parse = &ParseXmlPart) {
    const DocxStyles styles;
    DocxDocumentState state(styles, "law.docx", "word/document.xml");
    parse(xml, "law.docx", "word/document.xml", state);
    std::string texts;
    for (const SourceParagraph& paragraph : state.Finish()) texts += paragraph.Text + "|";
    return texts;
}

// Names are told by the namespace their prefix is bound to where they stand, not by the
// prefix itself.
TEST_P(DocxMainPart, ResolvesNamespacesByTheirBindings) {
    const std::string word = "\"" + kWordNamespace + "\"";
    EXPECT_EQ(MainPartTexts("<document xmlns=" + word +
                                "><body><p><r><t>default</t></r></p>"
                                "<p xmlns=\"urn:other\"><r><t>other</t></r></p></body></document>",
                            GetParam()),
              "default|");
    EXPECT_EQ(
        MainPartTexts("<x:document xmlns:x=" + word + "><x:body><x:p><x:r><y:t xmlns:y=" + word +
                          ">inner</y:t></x:r></x:p><x:p xmlns:x=\"urn:other\">"
                          "<x:r><x:t>rebound</x:t></x:r></x:p></x:body></x:document>",
                      GetParam()),
        "inner|");
}

// Many bindings (200,000), each element of a deep nesting declaring prefixes of its own and
// binding the word prefix anew, resolve as the innermost binding says, and are undone as elements
// close.
TEST_P(DocxMainPart, ResolvesManyNamespaceBindings) {
    const std::string word = "\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    std::string xml = "<w:document xmlns:w=" + word + "><w:body>";
    constexpr int kDepth = 5000;
    constexpr int kPrefixesEach = 40;
    for (int i = 0; i < kDepth; ++i) {
        xml += "<w:sdt xmlns:w=" + word;
        for (int p = 0; p < kPrefixesEach; ++p) {
            xml += " xmlns:p" + std::to_string(i * kPrefixesEach + p) + "=\"urn:p\"";
        }
        xml += ">";
    }
    xml += "<w:p><w:r><w:t>inner</w:t></w:r></w:p>";
    for (int i = 0; i < kDepth; ++i) xml += "</w:sdt>";
    xml +=
        "<w:p xmlns:w=\"urn:other\"><w:r><w:t>other</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>outer</w:t></w:r></w:p></w:body></w:document>";
    EXPECT_EQ(MainPartTexts(xml, GetParam()), "inner|outer|");
}

// A part may make as many paragraphs as its budget, not one more: empty paragraphs compress to
// next to nothing, so a small package could otherwise fill the memory.
TEST_P(DocxMainPart, StopsAtItsParagraphBudget) {
    std::string paragraphs;
    for (int i = 0; i < 10; ++i) paragraphs += "<w:p/>";
    EXPECT_EQ(MainPartError(Document(paragraphs), 10, GetParam()), "");
    EXPECT_NE(MainPartError(Document(paragraphs + "<w:p/>"), 10, GetParam())
                  .find("makes more than 10 paragraphs"),
              std::string::npos);
    // So may tables and cells together, which need no paragraph.
    std::string cells;
    for (int i = 0; i < 9; ++i) cells += "<w:tc/>";
    EXPECT_EQ(MainPartError(Document("<w:tbl>" + cells + "</w:tbl>"), 10, GetParam()), "");
    EXPECT_NE(MainPartError(Document("<w:tbl>" + cells + "<w:tc/></w:tbl>"), 10, GetParam())
                  .find("makes more than 10 tables and table cells"),
              std::string::npos);
}

// Tokens longer than many pieces (an attribute value, a comment, an element name) are handed to
// the parser gathered, and read as any other.
TEST_P(DocxMainPart, ReadsTokensLongerThanManyPieces) {
    const std::string word = "\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    const std::string longRun(std::size_t{5} << 20, 'a');
    const std::string xml = "<w:document xmlns:w=" + word + "><w:body><w:p w:rsidR=\"" + longRun +
                            "\"><w:r><w:t>first</w:t></w:r></w:p><!--" + longRun + "--><x" +
                            longRun +
                            "/><w:p><w:r><w:t>second</w:t></w:r></w:p></w:body>"
                            "</w:document>";
    EXPECT_EQ(MainPartTexts(xml, GetParam()), "first|second|");
}

// Nesting up to the limit reads, in the skipped content too, and costs no call stack.
TEST_P(DocxMainPart, ReadsNestingUpToTheLimit) {
    std::string deep;
    for (int i = 0; i < 9000; ++i) deep += "<w:sdt>";
    std::string skipped = "<w:drawing>";
    for (int i = 0; i < 900; ++i) skipped += "<x>";
    for (int i = 0; i < 900; ++i) skipped += "</x>";
    skipped += "</w:drawing>";
    deep += "<w:p><w:r><w:t>x</w:t>" + skipped + "</w:r></w:p>";
    for (int i = 0; i < 9000; ++i) deep += "</w:sdt>";
    EXPECT_EQ(MainPartError(Document(deep), DocxDocumentState::kMostParagraphs, GetParam()), "");
}

// The package with the local header of its entry `name` saying another method than its
// directory record does.
std::string WithLocalHeaderDamaged(std::string package, std::string_view name) {
    const std::string signature("PK\x03\x04", 4);
    for (std::size_t at = package.find(signature); at != std::string::npos;
         at = package.find(signature, at + 1)) {
        if (package.compare(at + 30, name.size(), name) == 0) package[at + 8] = 12;
    }
    return package;
}

TEST(DocxReader, RefusesFilesThatAreNoWordPackage) {
    const std::string package = ReadFileBytes((kDataDir / "table_cells_lost.docx").string());
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"not a ZIP archive", "plain text", "law.docx: "},
        {"damaged ZIP archive", std::string("PK\x03\x04", 4) + std::string(40, '\0'), "law.docx: "},
        {"theme-only package",
         ReadFileBytes((kDataDir / "refused/theme_only_package.docx").string()),
         "not a Word document: its main part is of the type application/xml"},
        {"main part named but absent",
         ReadFileBytes((kDataDir / "refused/main_part_missing.docx").string()),
         "a ZIP file without a main document part is not a Word document"},
        {"package relationships damaged", WithLocalHeaderDamaged(package, "_rels/.rels"),
         "law.docx: _rels/.rels: its local header is damaged"},
    };
    for (const Case& c : cases) {
        try {
            ReadDocxParagraphs(c.bytes, "law.docx");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), "law.docx") << c.name;
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

// The opener tells a package by its content: a .doc that is really a Word 2007+ document
// reads as one.
TEST(DocxReader, FileOpenerReadsPackagesWhateverTheirExtension) {
    const fs::path docx = kDataDir / "table_cells_lost.docx";
    const fs::path copy = fs::temp_directory_path() / "cardinex_docx_reader_test.doc";
    fs::copy_file(docx, copy, fs::copy_options::overwrite_existing);
    const auto source = FileDocumentOpener().Open(copy.string());
    fs::remove(copy);
    ASSERT_GE(source->Count(), 1);
    EXPECT_EQ(source->Paragraph(1).Text, "Before");
}

// Each paragraph names its cell, the innermost where tables nest; a row's end mark stays in the
// row's last cell. The tables reach the source with the paragraphs.
TEST(DocxReader, PlacesParagraphsInTheirCellsAndNestsTables) {
    const fs::path docx = kDataDir / "table_cells_lost.docx";
    const auto source = FileDocumentOpener().Open(docx.string());
    std::vector<SourceParagraph> paragraphs;
    for (std::int32_t i = 1; i <= source->Count(); ++i) paragraphs.push_back(source->Paragraph(i));
    EXPECT_EQ(testing::PlacedTexts(paragraphs),
              "Before | A1@0.0.0 | B1@0.0.1 | Inner@1.0.0 | @1.0.0 | B1 after@0.0.1 | @0.0.1 | "
              "A2@0.1.0 | @0.1.0 | After");
    const std::vector<TableShape>& tables = source->Tables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_FALSE(tables[0].Parent.InTable());
    EXPECT_EQ(tables[1].Parent, (TablePlace{0, 0, 1}));
    EXPECT_EQ(testing::TableLayout(tables[0]), (std::vector<std::string>{"a a", "a"}));
    EXPECT_EQ(testing::TableLayout(tables[1]), (std::vector<std::string>{"a"}));
}

// A cell: its properties, then a paragraph of its text.
std::string Cell(const std::string& properties, const std::string& text = "x") {
    return "<w:tc><w:tcPr>" + properties + "</w:tcPr><w:p><w:r><w:t>" + text +
           "</w:t></w:r></w:p></w:tc>";
}

// A row: its properties, then its cells.
std::string Row(const std::string& properties, const std::string& cells) {
    return "<w:tr><w:trPr>" + properties + "</w:trPr>" + cells + "</w:tr>";
}

// The layout of the one table of a body.
std::vector<std::string> LayoutOfTable(const std::string& rows) {
    const DocxStyles styles;
    DocxDocumentState state(styles, "law.docx", "word/document.xml");
    ParseXmlPart(Document("<w:tbl>" + rows + "</w:tbl>"), "law.docx", "word/document.xml", state);
    state.Finish();
    const std::vector<TableShape> tables = state.TakeTables();
    if (tables.size() != 1) return {std::to_string(tables.size()) + " tables"};
    return testing::TableLayout(tables[0]);
}

// Merged cells in both directions, with today's marks and the older w:hMerge; rows that skip
// grid columns; heading rows as the office suite repeats them.
TEST(DocxReader, ResolvesMergedCellsAndHeadingRows) {
    const std::string plain = Cell("");
    const std::string wide = Cell("<w:gridSpan w:val=\"2\"/>");
    const std::string down = Cell("<w:vMerge w:val=\"restart\"/>");
    const std::string onDown = Cell("<w:vMerge/>", "");
    const std::string header = "<w:tblHeader/>";
    struct Case {
        const char* name;
        std::string rows;
        std::vector<std::string> layout;
    };
    const Case cases[] = {
        {"a wide cell over a vertical merge of three rows",
         Row("", wide + down) + Row("", plain + plain + onDown) +
             Row("", plain + plain + Cell("<w:vMerge w:val=\"continue\"/>", "")),
         {"a2 a|3", "a a ^0.1", "a a ^0.1"}},
        {"a vertical merge of a wide cell",
         Row("", plain + Cell("<w:gridSpan w:val=\"2\"/><w:vMerge w:val=\"restart\"/>")) +
             Row("", plain + Cell("<w:gridSpan w:val=\"2\"/><w:vMerge/>", "")),
         {"a a2|2", "a ^0.1"}},
        {"the older horizontal merge",
         Row("", Cell("<w:hMerge w:val=\"restart\"/>") + Cell("<w:hMerge/>", "") +
                     Cell("<w:hMerge w:val=\"continue\"/>", "") + plain),
         {"a3 ^0.0 ^0.0 a"}},
        {"a row that skips grid columns matches merges by its cells' columns",
         Row("", plain + down) + Row("<w:gridBefore w:val=\"1\"/>", onDown),
         {"a a|2", "^0.1"}},
        {"spans out of range or unreadable",
         Row("<w:gridBefore w:val=\"-3\"/>", Cell("<w:gridSpan w:val=\"0\"/>") +
                                                 Cell("<w:gridSpan w:val=\"x\"/>") +
                                                 Cell("<w:gridSpan w:val=\"99999999999\"/>")),
         {"a a a1000"}},
        {"heading rows repeat only as the leading ones",
         Row(header, plain) + Row(header, plain) + Row("", plain) + Row(header, plain),
         {"H:a", "H:a", "a", "a"}},
        {"a heading mark switched off", Row("<w:tblHeader w:val=\"0\"/>", plain), {"a"}},
        {"content controls around rows and cells",
         "<w:sdt><w:sdtPr/><w:sdtContent>" +
             Row(header, "<w:sdt><w:sdtContent>" + down + "</w:sdtContent></w:sdt>" + plain) +
             "</w:sdtContent></w:sdt>" + Row("", onDown + plain),
         {"H:a|2 a", "^0.0 a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(LayoutOfTable(c.rows), c.layout) << c.name;
}

const fs::path kCorpus = CARDINEX_CORPUS_DIR;

// A password-protected package is a compound file; the check says what it is.
TEST(DocxReader, TellsPasswordProtectedPackages) {
    const fs::path encrypted = kCorpus / "formats/docx/docwire/tests/password_protected.docx";
    if (!fs::exists(encrypted)) GTEST_SKIP() << "no corpus file " << encrypted;
    const std::string bytes = ReadFileBytes(encrypted.string());
    const CompoundFile file(bytes, "locked.docx");
    try {
        ThrowIfEncryptedPackage(file, "locked.docx");
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("password-protected Word 2007+ document"),
                  std::string::npos);
    }
}

// The Labour Code as the legal database exports it: every article heading in its style's
// font, the law's number with its no-break space from a table cell.
TEST(DocxReader, ReadsTheLabourCodeHeadingsInTheirStyleFont) {
    const fs::path law = kCorpus /
                         "laws/the-romantic-dev+pravo-project/"
                         "Трудовой_кодекс_Российской_Федерации_от_30_12_2001_N_197_ФЗ.docx";
    if (!fs::exists(law)) GTEST_SKIP() << "no corpus file " << law;
    const std::vector<SourceParagraph> paragraphs =
        ReadDocxParagraphs(ReadFileBytes(law.string()), law.string());
    int articles = 0;
    int bodyInDefaultFont = 0;
    bool numberFound = false;
    for (const SourceParagraph& paragraph : paragraphs) {
        if (paragraph.Text.starts_with("Статья")) {
            ++articles;
            EXPECT_EQ(paragraph.FontName, "Arial") << paragraph.Text;
        } else if (paragraph.FontName == "Times New Roman" && paragraph.Alignment == alJustify) {
            ++bodyInDefaultFont;
        }
        numberFound = numberFound || paragraph.Text == "N\u00A0197-ФЗ";
    }
    EXPECT_EQ(articles, 537);
    EXPECT_GT(bodyInDefaultFont, 3000);
    EXPECT_TRUE(numberFound);
}

// Every Word 2007+ package of the shared corpus, by extension or by content, is read or
// refused with a FileError; nothing else may escape.
TEST(DocxReader, ReadsEveryCorpusPackage) {
    if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus;
    int read = 0;
    for (const fs::path& file : testing::FilesBelow(kCorpus, {".docx", ".doc"})) {
        const std::string path = file.string();
        const std::string bytes = ReadFileBytes(path);
        if (testing::LowerCaseExtension(file) == ".doc" && !bytes.starts_with("PK\x03\x04")) {
            continue;
        }
        try {
            FileDocumentOpener().Open(path);
            ++read;
        } catch (const FileError&) {
        } catch (const std::exception& error) {
            ADD_FAILURE() << path << ": " << error.what();
        }
    }
    EXPECT_GT(read, 500);
}

}  // namespace
}  // namespace cardinex
