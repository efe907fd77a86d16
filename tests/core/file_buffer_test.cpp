#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/error.h"
#include "core/file_bytes.h"
#include "scratch_folder.h"

namespace cardinex {
namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The buffer holds what ReadFileBytes reads, for files of no bytes, a few, and many pages; a
// discarded start leaves the rest as it was.
TEST(FileBuffer, ReadsTheFileAndKeepsWhatFollowsADiscard) {
    const testing::ScratchFolder folder;
    std::string large;
    for (int i = 0; large.size() < 300000; ++i) large += std::to_string(i) + ' ';
    for (const std::string& bytes : {std::string(), std::string("{\\rtf1 x}"), large}) {
        const std::string path = folder.PathOf("file.rtf");
        WriteFile(path, bytes);
        FileBuffer buffer = FileBuffer::Read(path);
        ASSERT_EQ(buffer.Bytes(), bytes);
        ASSERT_EQ(buffer.Bytes(), ReadFileBytes(path));
        for (const std::size_t end : {std::size_t{0}, std::size_t{5000}, std::size_t{123457}}) {
            buffer.Discard(end);
            if (end < bytes.size()) {
                EXPECT_EQ(buffer.Bytes().substr(end), bytes.substr(end));
            }
        }
        FileBuffer moved = std::move(buffer);
        EXPECT_EQ(moved.Bytes().size(), bytes.size());
    }
    EXPECT_THROW(FileBuffer::Read(folder.PathOf("missing.rtf")), FileError);
    EXPECT_THROW(FileBuffer::Read(folder.Path().string()), FileError);
    WriteFile(folder.PathOf("big.rtf"), large);
    EXPECT_THROW(FileBuffer::Read(folder.PathOf("big.rtf"), 1000), FileError);
}

}  // namespace
}  // namespace cardinex
