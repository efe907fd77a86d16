#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cardinex {

// Little-endian reads from a stream of a Word document. A read that would pass the end of the
// bytes gives 0, so that damaged offsets turn into empty structures instead of stray reads.
inline std::uint8_t DocU8(std::string_view bytes, std::size_t at) {
    return at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : 0;
}

inline std::uint16_t DocU16(std::string_view bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < 2) return 0;
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

inline std::uint32_t DocU32(std::string_view bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < 4) return 0;
    return static_cast<std::uint32_t>(DocU16(bytes, at)) |
           static_cast<std::uint32_t>(DocU16(bytes, at + 2)) << 16;
}

// The UTF-16 code unit at `index` of text known to lie within its stream.
inline char16_t DocUnitAt(const char* text, std::size_t index) {
    return static_cast<char16_t>(static_cast<unsigned char>(text[2 * index]) |
                                 static_cast<unsigned char>(text[2 * index + 1]) << 8);
}

// The part of the bytes from `at` on, at most `size` long; empty when `at` lies past the end.
inline std::string_view DocSlice(std::string_view bytes, std::size_t at, std::size_t size) {
    if (at >= bytes.size()) return {};
    return bytes.substr(at, size);
}

}  // namespace cardinex
