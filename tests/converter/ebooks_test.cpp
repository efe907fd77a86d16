/*
 * Checks the two e-book writers of the law converter on real documents. Each loaded law is staged
 * as a strict FB2 file and an EPUB book, committed, then read back from disk. The FB2 file is
 * checked against the FictionBook schema, and the texts of both books are compared with the lines
 * the converter holds. A second test loads two laws in turn on one converter and checks that the
 * books follow the later law, with a cover only where one was asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "converter/law_text_converter.h"
#include "core/error.h"
#include "epub_book.h"
#include "law_lines.h"
#include "scratch_folder.h"
#include "strict_xml.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

// Both strict FB2 checks validate against this one schema file from the test data folder.
const std::string kSchema = std::string(CARDINEX_TEST_DATA_DIR) + "/fb2/schema/FictionBook.xsd";

std::string ReadAll(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The example law and every law document of the corpus that the readers read.
std::vector<fs::path> Laws() {
    // The example law goes first, so at least one document is checked even when the corpus folder
    // is absent; in that case this one path is the whole list.
    std::vector<fs::path> laws = {fs::path(CARDINEX_EXAMPLES_DIR) / "59-FZ.rtf"};
    const fs::path corpus = fs::path(CARDINEX_CORPUS_DIR) / "laws";
    if (!fs::is_directory(corpus)) return laws;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(corpus)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".rtf" || extension == ".doc" || extension == ".docx") {
            laws.push_back(entry.path());
        }
    }
    // Sorting starts after the example law, which keeps its first place, and gives the corpus laws
    // a fixed order, since a directory walk fixes none.
    std::sort(laws.begin() + 1, laws.end());
    return laws;
}

// The strict FB2 file of every law validates against the FictionBook schema, and it and the
// EPUB book both hold every line of the law in order, a table's row by row.
TEST(EBooksOfRealLaws, ValidateAndHoldEveryLine) {
    if (!fs::is_directory(fs::path(CARDINEX_CORPUS_DIR) / "laws")) {
        std::cout << "the corpus is absent: only the example law is checked\n";
    }
    testing::ScratchFolder scratch;
    const std::string strictFb2 = scratch.PathOf("law.fb2");
    const std::string epub = scratch.PathOf("law.epub");
    int checked = 0;
    for (const fs::path& law : Laws()) {
        SCOPED_TRACE(law.string());
        TLawTextConverter converter;
        // A document the readers cannot load is reported and skipped rather than failing the test;
        // the count checked at the end still demands that some law was checked.
        try {
            converter.LoadDocument(law.string());
        } catch (const Error& error) {
            std::cout << "not read, so not checked: " << error.what() << "\n";
            continue;
        }
        commit::StagedFiles outputs;
        converter.SaveToStrictFB2(strictFb2, "", outputs);
        converter.SaveToEpub(epub, "", outputs);
        // The checks below read the files from disk, so they run only after the staged outputs are
        // committed.
        outputs.Commit();

        const testing::StrictXml fb2(ReadAll(strictFb2));
        EXPECT_EQ(fb2.SchemaErrors(kSchema), "");
        EXPECT_EQ(testing::NonEmptyTexts(fb2.Texts({"p", "th", "td"})),
                  testing::BookLines(converter, testing::CellTexts::ctCells));
        EXPECT_EQ(testing::NonEmptyTexts(testing::EpubBook(epub).Texts()),
                  testing::BookLines(converter, testing::CellTexts::ctLines));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// A converter that loads a second law writes that law's e-books, not the first one's, each with
// the cover it is asked for.
TEST(EBooks, FollowTheLawLoadedLastAndTheCoverAskedFor) {
    testing::ScratchFolder scratch;
    const std::string strictFb2 = scratch.PathOf("law.fb2");
    const std::string epub = scratch.PathOf("law.epub");
    TLawTextConverter converter;
    converter.LoadDocument(std::string(CARDINEX_EXAMPLES_DIR) + "/59-FZ.rtf");
    {
        commit::StagedFiles outputs;
        converter.SaveToEpub(epub, "", outputs);
    }
    converter.LoadDocument(std::string(CARDINEX_TEST_DATA_DIR) + "/gui/data/small-law.rtf");
    const std::vector<std::string> lines = testing::LawLines(converter);
    commit::StagedFiles outputs;
    converter.SaveToEpub(epub, "", outputs);
    // Only the strict FB2 file is given the cover; the EPUB save gets an empty cover name, which
    // the check on its entries below relies on.
    converter.SaveToStrictFB2(
        strictFb2, std::string(CARDINEX_TEST_DATA_DIR) + "/epub/data/cover.png", outputs);
    outputs.Commit();

    const testing::StrictXml fb2(ReadAll(strictFb2));
    EXPECT_EQ(testing::NonEmptyTexts(fb2.Texts({"p"})), lines);
    EXPECT_NE(ReadAll(strictFb2).find("<binary content-type=\"image/png\""), std::string::npos);
    const testing::EpubBook book(epub);
    EXPECT_EQ(testing::NonEmptyTexts(book.Texts()), lines);
    // No PNG entry in the EPUB book shows that the cover given to the FB2 save did not reach the
    // EPUB save made with an empty cover.
    for (const testing::EpubBook::Entry& entry : book.Entries()) {
        EXPECT_FALSE(entry.Name.ends_with(".png")) << entry.Name;
    }
}

}  // namespace
}  // namespace cardinex
