#pragma once

#include <string>
#include <vector>

namespace cardinex {

struct ZipEntry {
    std::string Name;
    std::string Bytes;
};

// A ZIP archive in memory with the given entries, deflated as office suites store them.
std::string ZipBytes(const std::vector<ZipEntry>& entries);

}  // namespace cardinex
