/*
 * Tests that WriteFileAtomically and SaveDocument replace a file only as a whole. Afterwards the
 * target holds either the new bytes or the earlier ones. Errors are FileErrors that name the
 * target path. The scratch folder's listing shows that no temporary file is left. Each test gets
 * its own empty ScratchFolder.
 */
#include "xml/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>

#include "core/error.h"
#include "core/file_bytes.h"
#include "scratch_folder.h"
#include "xml/xml_writer.h"

namespace cardinex::xml {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    testing::ScratchFolder folder_;
};

TEST_F(AtomicFileTest, ReplacesAnExistingFileWholly) {
    const std::string path = folder_.PathOf("contents.xml");
    // The earlier content is longer, so a write in place over it would leave its tail behind
    // "new".
    WriteFileAtomically(path, "a much longer earlier content");
    WriteFileAtomically(path, "new");
    EXPECT_EQ(ReadFileBytes(path), "new");
    // Only the target remains, so no temporary file outlived the replace.
    EXPECT_THAT(folder_.Names(), ::testing::ElementsAre("contents.xml"));
}

// Guards the earlier file against a save whose document cannot be written.
TEST_F(AtomicFileTest, FailedSerializationLeavesTheEarlierFileUntouched) {
    const std::string path = folder_.PathOf("contents.xml");
    WriteFileAtomically(path, "earlier");
    pugi::xml_document document;
    // 0xFF is not valid UTF-8, so encoding it to Windows-1251 fails while the document is being
    // written.
    document.append_child("e").text().set("\xFF");
    try {
        SaveDocument(document, path, TOutputEncoding::oeWindows1251);
        // Reached only if the save returns without an exception.
        FAIL() << "no error raised";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), path);
    }
    EXPECT_EQ(ReadFileBytes(path), "earlier");
    EXPECT_THAT(folder_.Names(), ::testing::ElementsAre("contents.xml"));
}

// Guards the clean-up when the rename over the target fails (here: the target is a folder).
TEST_F(AtomicFileTest, FailedReplaceNamesThePathAndLeavesNoTemporaryFile) {
    const fs::path target = folder_.Path() / "section_1.xml";
    // The folder gets a child, which the last check uses to show the folder was neither replaced
    // nor removed.
    fs::create_directories(target / "inside");
    try {
        WriteFileAtomically(target.string(), "text");
        FAIL() << "no error raised";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), target.string());
        EXPECT_THAT(error.what(), ::testing::HasSubstr("cannot replace"));
    }
    EXPECT_THAT(folder_.Names(), ::testing::ElementsAre("section_1.xml"));
    EXPECT_TRUE(fs::is_directory(target / "inside"));
}

TEST_F(AtomicFileTest, MissingFolderIsAnErrorNamingThePath) {
    // The folder "missing" is never created, so the write cannot even begin.
    const std::string path = (folder_.Path() / "missing" / "contents.xml").string();
    try {
        WriteFileAtomically(path, "text");
        FAIL() << "no error raised";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), path);
        EXPECT_THAT(error.what(), ::testing::StartsWith(path + ": "));
    }
    // The failed write leaves nothing in the scratch folder, not even the missing subfolder.
    EXPECT_THAT(folder_.Names(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace cardinex::xml
