#pragma once

#include <cstddef>
#include <string>

namespace cardinex {

// The whole file, or its first maxBytes bytes, as one buffer. A missing file, a folder or a
// read error raises a FileError naming the path.
std::string ReadFileBytes(const std::string& path);
std::string ReadFileHead(const std::string& path, std::size_t maxBytes);

// True when the path names something that exists and is no folder. An empty path is none.
bool IsExistingFile(const std::string& path);

}  // namespace cardinex
