#pragma once

#include <string>
#include <vector>

namespace cardinex {

struct ZipEntry {
    std::string Name;
    std::string Bytes;
    bool Stored = false;  // else deflated
};

// A ZIP archive in memory with the given entries, deflated as office suites store them unless
// an entry asks to be stored, made by libzip: another implementation than the one read with.
std::string ZipBytes(const std::vector<ZipEntry>& entries);

}  // namespace cardinex
