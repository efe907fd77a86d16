#include "xml/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string>

#include "core/error.h"
#include "xml/xml_writer.h"

namespace cardinex::xml {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("cardinex-xml-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Every name in the folder: a failed save must leave no temporary file behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder_;
};

TEST_F(AtomicFileTest, ReplacesAnExistingFileWholly) {
    const std::string path = (folder_ / "contents.xml").string();
    WriteFileAtomically(path, "a much longer earlier content");
    WriteFileAtomically(path, "new");
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_THAT(Names(), ::testing::ElementsAre("contents.xml"));
}

// Guards the earlier file against a save whose document cannot be written.
TEST_F(AtomicFileTest, FailedSerializationLeavesTheEarlierFileUntouched) {
    const std::string path = (folder_ / "contents.xml").string();
    WriteFileAtomically(path, "earlier");
    pugi::xml_document document;
    document.append_child("e").text().set("\xFF");
    try {
        SaveDocument(document, path, TOutputEncoding::oeWindows1251);
        FAIL() << "no error raised";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), path);
    }
    EXPECT_EQ(ReadAll(path), "earlier");
    EXPECT_THAT(Names(), ::testing::ElementsAre("contents.xml"));
}

// Guards the clean-up when the rename over the target fails (here: the target is a folder).
TEST_F(AtomicFileTest, FailedReplaceNamesThePathAndLeavesNoTemporaryFile) {
    const fs::path target = folder_ / "section_1.xml";
    fs::create_directories(target / "inside");
    try {
        WriteFileAtomically(target.string(), "text");
        FAIL() << "no error raised";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), target.string());
        EXPECT_THAT(error.what(), ::testing::HasSubstr("cannot replace"));
    }
    EXPECT_THAT(Names(), ::testing::ElementsAre("section_1.xml"));
    EXPECT_TRUE(fs::is_directory(target / "inside"));
}

TEST_F(AtomicFileTest, MissingFolderIsAnErrorNamingThePath) {
    const std::string path = (folder_ / "missing" / "contents.xml").string();
    try {
        WriteFileAtomically(path, "text");
        FAIL() << "no error raised";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), path);
        EXPECT_THAT(error.what(), ::testing::StartsWith(path + ": "));
    }
    EXPECT_THAT(Names(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace cardinex::xml
