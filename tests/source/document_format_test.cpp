#include "source/document_format.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "source/file_opener.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;

class DocumentFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("cardinex-format-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::string WriteZip(const std::string& name, const char* entry) {
        const std::string path = (dir_ / name).string();
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        static const char kBody[] = "<w:document/>";
        zip_source_t* body = zip_source_buffer(archive, kBody, sizeof kBody - 1, 0);
        zip_file_add(archive, entry, body, ZIP_FL_ENC_UTF_8);
        zip_close(archive);
        return path;
    }

    // The message of the FileError that detection raises for the file.
    std::string ErrorFor(const std::string& path) {
        try {
            DetectDocumentFormat(path);
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), path);
            return error.what();
        }
        ADD_FAILURE() << "no error for " << path;
        return {};
    }

    fs::path dir_;
};

TEST_F(DocumentFormatTest, TellsTheFormatByContentNotByExtension) {
    EXPECT_EQ(DetectDocumentFormat(Write("law.doc", "{\\rtf1\\ansi text}")),
              TDocumentFormat::dfRtf);
    EXPECT_EQ(DetectDocumentFormat(
                  Write("law.rtf", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "x")),
              TDocumentFormat::dfDoc);
    EXPECT_EQ(DetectDocumentFormat(WriteZip("law.bin", "word/document.xml")),
              TDocumentFormat::dfDocx);
}

TEST_F(DocumentFormatTest, NamesTheFileAndTheProblem) {
    const struct {
        std::string path;
        const char* problem;
    } cases[] = {
        {(dir_ / "missing.rtf").string(), "file not found"},
        {dir_.string(), "is a folder"},
        {Write("empty.rtf", ""), "empty"},
        {Write("text.rtf", "plain text"), "not a Rich Text, Word 97-2003 or Word 2007+ document"},
        {Write("short.rtf", "{\\rt"), "not a Rich Text"},
        {WriteZip("other.docx", "content.xml"), "without word/document.xml"},
        {Write("broken.docx", "PK\x03\x04garbage"), "without word/document.xml"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorFor(c.path);
        EXPECT_NE(message.find(c.path), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

TEST_F(DocumentFormatTest, OpenerRefusesUnreadableFilesWithTheirName) {
    FileDocumentOpener opener;
    const std::string path = Write("text.rtf", "plain text");
    EXPECT_THROW(opener.Open(path), FileError);
}

}  // namespace
}  // namespace cardinex
