#include "source/document_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/error.h"
#include "source/file_opener.h"
#include "zip_bytes.h"

namespace cardinex {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// The first bytes of a PNG picture: binary data, whatever a file's name says.
const std::string kPicture = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0"sv);

constexpr const char* kTransitionalOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr const char* kStrictOfficeDocument =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";

std::string Relationships(const char* type, const char* target) {
    return std::string(
               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
               "relationships\"><Relationship Id=\"rId1\" Type=\"") +
           type + "\" Target=\"" + target + "\"/></Relationships>";
}

constexpr const char* kEmptyDocument =
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>";

const std::vector<ZipEntry> kWordPackage = {
    {"_rels/.rels", Relationships(kTransitionalOfficeDocument, "word/document.xml")},
    {"word/document.xml", kEmptyDocument}};

const std::vector<ZipEntry> kWorkbookPackage = {
    {"[Content_Types].xml",
     "<Types><Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
     "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>"},
    {"_rels/.rels", Relationships(kTransitionalOfficeDocument, "xl/workbook.xml")},
    {"xl/workbook.xml", "<workbook/>"}};

// More than the room of a part that describes a package, compressed to next to nothing.
const std::string kOversizedPart(std::size_t{17} << 20, ' ');

class DocumentReaderTest : public ::testing::Test {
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

    // The message of the FileError that detection raises for the file.
    std::string ErrorFor(const std::string& path) {
        try {
            FileDocumentOpener().Open(path);
        } catch (const FileError& error) {
            EXPECT_EQ(error.Path(), path);
            return error.what();
        }
        ADD_FAILURE() << "no error for " << path;
        return {};
    }

    fs::path dir_;
};

TEST_F(DocumentReaderTest, TellsTheFormatByContentNotByExtension) {
    EXPECT_EQ(ReaderOf("{\\rtf1\\ansi text}", "law.doc").Name, "Rich Text");
    EXPECT_EQ(ReaderOf(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "x", "law.rtf").Name,
              "Word 97-2003");
    EXPECT_EQ(ReaderOf(ZipBytes(kWordPackage), "law.bin").Name, "Word 2007+");
    EXPECT_EQ(ReaderOf("<!DOCTYPE html><p>text", "law.doc").Name, "HTML");
    EXPECT_EQ(ReaderOf("Статья 1. Предмет регулирования", "law.doc").Name, "plain text");
}

TEST_F(DocumentReaderTest, FindsTheMainPartThroughThePackageRelationships) {
    // Real packages put the main part under other names, and strict ones use other
    // relationship types.
    const std::vector<ZipEntry> elsewhere = {
        {"_rels/.rels", Relationships(kTransitionalOfficeDocument, "/word/document2.xml")},
        {"word/document2.xml", kEmptyDocument}};
    const std::vector<ZipEntry> strict = {
        {"_rels/.rels", Relationships(kStrictOfficeDocument, "word/document.xml")},
        {"word/document.xml",
         "<w:document xmlns:w=\"http://purl.oclc.org/ooxml/wordprocessingml/main\"/>"}};
    for (const auto& package : {elsewhere, strict}) {
        const std::string bytes = ZipBytes(package);
        EXPECT_EQ(ReaderOf(bytes, "a.docx").Read(bytes, "a.docx", {})->Count(), 0);
    }
}

// The formats that the dialog offers and the help names are those of the table of readers.
TEST_F(DocumentReaderTest, ListsTheExtensionsOfEveryReader) {
    EXPECT_EQ(ReadableExtensions(", "), ".rtf, .doc, .docx, .html, .htm, .txt");
    EXPECT_EQ(ReadableExtensions(" ", "*"), "*.rtf *.doc *.docx *.html *.htm *.txt");
}

TEST_F(DocumentReaderTest, NamesTheFileAndTheProblem) {
    const struct {
        std::string path;
        const char* problem;
    } cases[] = {
        {(dir_ / "missing.rtf").string(), "file not found"},
        {dir_.string(), "is a folder"},
        {Write("empty.rtf", ""), "empty"},
        {Write("picture.txt", kPicture),
         "not a Rich Text, Word 97-2003, Word 2007+, HTML or plain text document"},
        {Write("short.rtf", std::string("{\\rt\0"sv)), "not a Rich Text"},
        {Write("other.docx", ZipBytes({{"content.xml", "<a/>"}})), "without a main document part"},
        {Write("theme.docx", ZipBytes({{"_rels/.rels", Relationships(kTransitionalOfficeDocument,
                                                                     "word/document.xml")}})),
         "without a main document part"},
        {Write("book.xlsx", ZipBytes(kWorkbookPackage)), "not a Word document"},
        {Write("broken.docx", "PK\x03\x04garbage"), "damaged ZIP archive"},
        // The parts that describe a package get far less room than its text.
        {Write(
             "types.docx",
             ZipBytes({{"[Content_Types].xml", kOversizedPart}, kWordPackage[0], kWordPackage[1]})),
         "[Content_Types].xml would unpack to 17 MB"},
        {Write("rels.docx", ZipBytes({{"_rels/.rels", kOversizedPart}, kWordPackage[1]})),
         "_rels/.rels would unpack to 17 MB"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorFor(c.path);
        EXPECT_NE(message.find(c.path), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

TEST_F(DocumentReaderTest, OpenerRefusesUnreadableFilesWithTheirName) {
    FileDocumentOpener opener;
    const std::string path = Write("picture.rtf", kPicture);
    EXPECT_THROW(opener.Open(path), FileError);
}

}  // namespace
}  // namespace cardinex
