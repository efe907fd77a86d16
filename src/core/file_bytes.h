#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace cardinex {

// The whole file as one buffer. Only a regular file is read: a missing file, a folder, a device
// or a FIFO raises a FileError naming the path before anything is read, so no read can block or
// run on without end; so does a file larger than maxBytes, and a read error.
std::string ReadFileBytes(const std::string& path,
                          std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Raises the FileError that ReadFileBytes raises for a path that is missing or names no regular
// file ("file not found", "is a folder, not a file" ...), without opening it.
void CheckRegularFile(const std::string& path);

// True when the path names something that exists and is no folder. An empty path is none.
bool IsExistingFile(const std::string& path);

}  // namespace cardinex
