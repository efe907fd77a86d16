#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cardinex::testing {

// How WriteCompoundFile lays its file out.
struct CompoundFileLayout {
    int MajorVersion = 3;                 // 3: 512-byte sectors; 4: 4096-byte ones
    bool InterleaveLargeStreams = false;  // their sectors alternate, so none lies in one piece
    std::uint32_t MinFatSectors = 0;      // the allocation table padded to this many sectors
};

// A compound file holding the streams, by name and bytes, in its root storage: streams below
// 4096 bytes in the small-sector stream, the others each in sectors of its own. The sectors
// follow in this order: large streams, small-sector stream, directory, small-sector table,
// allocation table, its list (DIFAT); the directory holds the root entry and then the streams
// in the order given. Names are ASCII.
std::string WriteCompoundFile(const std::vector<std::pair<std::string, std::string>>& streams,
                              const CompoundFileLayout& layout = {});

}  // namespace cardinex::testing
