/*
 * Runs the .doc reader over a corpus of real files under a directory fixed at build time, and each
 * test skips when its corpus path is absent. One test walks every file that is a .doc or .dot or
 * starts with the compound-file signature, and requires each to open or to fail with an error that
 * begins with its path. The other tests read named documents and check their text, their table
 * shapes, and their refusal as password-protected. The last one writes an RTF law through the test
 * writer and reads it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/error.h"
#include "core/file_bytes.h"
#include "doc_writer.h"
#include "fixture_files.h"
#include "paragraph_dumps.h"
#include "source/doc/doc_reader.h"
#include "source/file_opener.h"
#include "source/rtf/rtf_reader.h"
#include "table_layout.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = CARDINEX_CORPUS_DIR;

// Compares the file's first eight bytes with the fixed signature that the reader test also uses
// for its damaged compound file; a file shorter than eight bytes gives false.
bool IsCompoundFile(const fs::path& path) {
    const std::string bytes = ReadFileBytes(path.string());
    return bytes.starts_with(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

// Every .doc and every compound file of the corpus reads, or gives an error naming it; none
// crashes or hangs (the sanitizer build checks the rest).
TEST(DocCorpus, EveryDocumentReadsOrIsRefused) {
    if (!fs::exists(kCorpus)) GTEST_SKIP() << "the corpus is absent: " << kCorpus;
    int read = 0;
    int refused = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kCorpus)) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = testing::LowerCaseExtension(entry.path());
        // IsCompoundFile is only evaluated for files without a .doc or .dot extension, so compound
        // files saved under other names are opened too and must also read or be refused.
        if (extension != ".doc" && extension != ".dot" && !IsCompoundFile(entry.path())) continue;
        const std::string path = entry.path().string();
        try {
            // The opened document is discarded. Only the kind of failure matters: an exception
            // other than FileError escapes and fails the test.
            FileDocumentOpener().Open(path);
            ++read;
        } catch (const FileError& error) {
            // A refusal must begin with the full path of the file; the text after the path is not
            // checked here.
            EXPECT_TRUE(std::string(error.what()).starts_with(path)) << error.what();
            ++refused;
        }
    }
    // This is only a lower bound. The exact split between read and refused files is printed, not
    // checked.
    EXPECT_GT(read, 150);
    std::cout << read << " read, " << refused << " refused\n";
}

// Fast-saved Cyrillic documents and the law texts read in Cyrillic; a symbol reads as its
// character in the symbol font.
TEST(DocCorpus, ReadsTheCharactersOfRealDocuments) {
    if (!fs::exists(kCorpus)) GTEST_SKIP() << "the corpus is absent: " << kCorpus;
    // Each pair is a path under the corpus and a text that must appear somewhere in the dump. The
    // last text ends with the dump's line break, so the symbol must be the last character of its
    // paragraph.
    const std::pair<const char*, const char*> cases[] = {
        {"laws/MarPeh+new.miac-io.ru/59_FZ.doc", "ФЕДЕРАЛЬНЫЙ ЗАКОН"},
        {"formats/doc/poi/test-data/document/ob_is.doc", "ВЫСШАЯ КОММЕРЧЕСКАЯ ШКОЛА"},
        {"formats/doc/poi/test-data/document/o_kurs.doc", "ВЫСШАЯ КОММЕРЧЕСКАЯ ШКОЛА"},
        {"formats/doc/poi/test-data/document/Bug33519.doc", "РУСЕНСКИ КЛУБ ЗА ПЪТЕШЕСТВИЯ"},
        {"formats/doc/poi/test-data/document/Bug49908.doc", "This is a symbol: \uF028\n"},
    };
    for (const auto& [relative, text] : cases) {
        const fs::path path = kCorpus / relative;
        // A listed file that is missing fails the test, while an absent corpus only skips it.
        if (!fs::exists(path)) {
            ADD_FAILURE() << "missing from the corpus: " << relative;
            continue;
        }
        const std::string dump =
            testing::DumpParagraphs(ReadDocParagraphs(ReadFileBytes(path.string()), path.string()));
        EXPECT_NE(dump.find(text), std::string::npos) << relative;
    }
}

// The tables of real documents: a law's list with its two heading rows, a table nested in a cell,
// cells merged down.
TEST(DocCorpus, FindsTheTablesOfRealDocuments) {
    if (!fs::exists(kCorpus)) GTEST_SKIP() << "the corpus is absent: " << kCorpus;
    struct Case {
        const char* relative;
        std::size_t tables;
        std::size_t table;  // the one whose first rows are given
        // The place of the cell that holds the table; an empty place means a top-level table, as
        // in the first and last cases.
        TablePlace parent;
        std::vector<std::string> firstRows;
    };
    // In innertable.doc, table 1 lies in table 0, row 1, cell 1. In the expected rows, H: marks a
    // heading row, a2 or a4 a cell spanning columns, a|n a cell spanning n rows, and ^r.c a cell
    // covered by cell c of row r.
    const Case cases[] = {
        {"laws/MarPeh+new.miac-io.ru/raspor-1993.doc", 3, 1, {}, {"H:a a a a", "H:a4", "a4"}},
        {"formats/doc/poi/test-data/document/innertable.doc", 2, 1, {0, 1, 1}, {"a a", "a a"}},
        {"formats/doc/PHPWord/tests/PhpWordTests/_files/documents/docChinese.doc",
         2,
         1,
         {},
         {"a|2 a a", "^0.0 a a", "a|3 a a", "^2.0 a a", "^2.0 a a"}},
    };
    for (const Case& c : cases) {
        const fs::path path = kCorpus / c.relative;
        if (!fs::exists(path)) {
            ADD_FAILURE() << "missing from the corpus: " << c.relative;
            continue;
        }
        const ParagraphList paragraphs =
            ReadDocParagraphList(ReadFileBytes(path.string()), path.string());
        const std::vector<TableShape>& tables = paragraphs.Tables();
        // ASSERT ends the case here, so tables[c.table] below is never read past the end.
        ASSERT_EQ(tables.size(), c.tables) << c.relative;
        EXPECT_EQ(tables[c.table].Parent, c.parent) << c.relative;
        std::vector<std::string> layout = testing::TableLayout(tables[c.table]);
        // Only the first rows are compared. The layout is cut to the expected count, but a table
        // with fewer rows stays shorter and fails the comparison.
        layout.resize(std::min(layout.size(), c.firstRows.size()));
        EXPECT_EQ(layout, c.firstRows) << c.relative;
    }
}

// Password-protected documents of the corpus are refused as such, not as damaged ones.
TEST(DocCorpus, RefusesPasswordProtectedDocuments) {
    if (!fs::exists(kCorpus)) GTEST_SKIP() << "the corpus is absent: " << kCorpus;
    // These files go straight to the .doc reader. A FileError passes only when its message holds
    // the password phrase, so a refusal as a damaged document fails.
    for (const char* relative :
         {"formats/doc/docwire/tests/password_protected.doc",
          "formats/doc/poi/test-data/document/PasswordProtected.doc",
          "formats/doc/poi/test-data/document/password_password_cryptoapi.doc"}) {
        const fs::path path = kCorpus / relative;
        try {
            ReadDocParagraphs(ReadFileBytes(path.string()), path.string());
            ADD_FAILURE() << relative << ": no error";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find("password-protected Word document"),
                      std::string::npos)
                << error.what();
        }
    }
}

// The Housing Code's paragraphs written as a Word document read back the same: texts, fonts
// and alignments.
TEST(DocCorpus, HousingCodeRoundTrip) {
    const fs::path rtf = kCorpus /
                         "laws/pshenopro+moslift/"
                         "Жилищный_кодекс_Российской_Федерации_от_29_12_2004_N_188_ФЗ.rtf";
    if (!fs::exists(rtf)) GTEST_SKIP() << "the corpus is absent: " << rtf;
    const std::vector<SourceParagraph> paragraphs =
        ReadRtfParagraphs(ReadFileBytes(rtf.string()), rtf.string());
    // The paragraphs go through the test's own writer, so this checks the reader against that
    // writer. The dump holds only number, alignment, font and text, so any other RTF formatting is
    // not compared.
    const std::string doc = testing::WriteDoc(testing::DocOfParagraphs(paragraphs));
    EXPECT_EQ(testing::DumpParagraphs(ReadDocParagraphs(doc, "housing.doc")),
              testing::DumpParagraphs(paragraphs));
}

}  // namespace
}  // namespace cardinex
