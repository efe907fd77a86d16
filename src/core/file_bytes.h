#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace cardinex {

// The whole file as one buffer. Only a regular file is read: a missing file, a folder, a device
// or a FIFO raises a FileError naming the path before anything is read, so no read can block or
// run on without end; so does a file larger than maxBytes, and a read error.
std::string ReadFileBytes(const std::string& path,
                          std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Raises the FileError that ReadFileBytes raises for a path that is missing or names no regular
// file ("file not found", "is a folder, not a file" ...), without opening it.
void CheckRegularFile(const std::string& path);

// The whole file, read as ReadFileBytes reads it, in memory of its own, for a reader that goes
// through it once from start to end: Discard gives the pages already read back to the system,
// so that a large file does not stay in memory beside what is being made of it.
class FileBuffer {
public:
    static FileBuffer Read(const std::string& path,
                           std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

    FileBuffer(FileBuffer&& other) noexcept;
    FileBuffer& operator=(FileBuffer&& other) noexcept;
    ~FileBuffer();

    std::string_view Bytes() const { return {data_, size_}; }

    // Says that the bytes before `end` will not be read again: the whole pages among them
    // leave memory, and read as zeros afterwards.
    void Discard(std::size_t end);

private:
    FileBuffer() = default;
    char* Resize(std::size_t size);

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t discarded_ = 0;
};

// True when the path names something that exists and is no folder. An empty path is none.
bool IsExistingFile(const std::string& path);

}  // namespace cardinex
