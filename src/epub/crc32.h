#pragma once

#include <cstdint>
#include <string_view>

namespace cardinex::epub {

// The CRC-32 of ZIP files (the reflected polynomial 0xEDB88320, as zlib's crc32): the checksum
// of `bytes` continued from `crc`, the checksum of what came before them (0 for nothing), so
// that a file's checksum can be taken piece by piece.
std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes);

// The same, a byte at a time through the table: what Crc32 does where the processor offers no
// carry-less multiplication, and the measure its quick form is tested against.
std::uint32_t Crc32ByTable(std::uint32_t crc, std::string_view bytes);

}  // namespace cardinex::epub
