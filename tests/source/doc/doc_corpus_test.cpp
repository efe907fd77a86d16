#include <gtest/gtest.h>

#include <filesystem>

#include "core/error.h"
#include "core/file_bytes.h"
#include "doc_writer.h"
#include "fixture_files.h"
#include "paragraph_dumps.h"
#include "source/doc/doc_reader.h"
#include "source/file_opener.h"
#include "source/rtf/rtf_reader.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = CARDINEX_CORPUS_DIR;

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
        if (extension != ".doc" && extension != ".dot" && !IsCompoundFile(entry.path())) continue;
        const std::string path = entry.path().string();
        try {
            FileDocumentOpener().Open(path);
            ++read;
        } catch (const FileError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(path)) << error.what();
            ++refused;
        }
    }
    EXPECT_GT(read, 150);
    std::cout << read << " read, " << refused << " refused\n";
}

// Fast-saved Cyrillic documents and the law texts read in Cyrillic; a symbol reads as its
// character in the symbol font.
TEST(DocCorpus, ReadsTheCharactersOfRealDocuments) {
    if (!fs::exists(kCorpus)) GTEST_SKIP() << "the corpus is absent: " << kCorpus;
    const std::pair<const char*, const char*> cases[] = {
        {"laws/MarPeh+new.miac-io.ru/59_FZ.doc", "ФЕДЕРАЛЬНЫЙ ЗАКОН"},
        {"formats/doc/poi/test-data/document/ob_is.doc", "ВЫСШАЯ КОММЕРЧЕСКАЯ ШКОЛА"},
        {"formats/doc/poi/test-data/document/o_kurs.doc", "ВЫСШАЯ КОММЕРЧЕСКАЯ ШКОЛА"},
        {"formats/doc/poi/test-data/document/Bug33519.doc", "РУСЕНСКИ КЛУБ ЗА ПЪТЕШЕСТВИЯ"},
        {"formats/doc/poi/test-data/document/Bug49908.doc", "This is a symbol: \uF028\n"},
    };
    for (const auto& [relative, text] : cases) {
        const fs::path path = kCorpus / relative;
        if (!fs::exists(path)) {
            ADD_FAILURE() << "missing from the corpus: " << relative;
            continue;
        }
        const std::string dump =
            testing::DumpParagraphs(ReadDocParagraphs(ReadFileBytes(path.string()), path.string()));
        EXPECT_NE(dump.find(text), std::string::npos) << relative;
    }
}

// Password-protected documents of the corpus are refused as such, not as damaged ones.
TEST(DocCorpus, RefusesPasswordProtectedDocuments) {
    if (!fs::exists(kCorpus)) GTEST_SKIP() << "the corpus is absent: " << kCorpus;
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
    const std::string doc = testing::WriteDoc(testing::DocOfParagraphs(paragraphs));
    EXPECT_EQ(testing::DumpParagraphs(ReadDocParagraphs(doc, "housing.doc")),
              testing::DumpParagraphs(paragraphs));
}

}  // namespace
}  // namespace cardinex
