#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "source/encodings/charset_code_page.h"

namespace cardinex {

// A Windows code page as byte-to-Unicode lookup tables, built once per code page from ICU's
// converter and shared for the life of the program. Double-byte code pages (932, 936, 949,
// 950 ...) mark their lead bytes; a lead and a trail byte make one character.
class CodePageTable {
public:
    // The table of a code page; an unknown code page gives the table of Windows-1252.
    static const CodePageTable& ForCodePage(int codePage);

    bool IsLeadByte(unsigned char byte) const { return lead_[byte]; }

    bool HasLeadBytes() const { return !double_.empty(); }

    // Appends the UTF-8 form of a single byte's character.
    void AppendSingle(std::string& out, unsigned char byte) const {
        // Byte by byte: a call to append costs more than these one to three bytes.
        const Utf8& utf8 = single_[byte];
        out += utf8.Bytes[0];
        if (utf8.Length > 1) out += utf8.Bytes[1];
        if (utf8.Length > 2) out += utf8.Bytes[2];
        if (utf8.Length > 3) out += utf8.Bytes[3];
    }

    // Writes the UTF-8 form of a single byte's character at `at`, which has room for four
    // bytes, and returns the end of what it wrote.
    char* WriteSingle(char* at, unsigned char byte) const {
        const Utf8& utf8 = single_[byte];
        std::memcpy(at, utf8.Bytes, sizeof utf8.Bytes);
        return at + utf8.Length;
    }

    char32_t Double(unsigned char lead, unsigned char trail) const;

private:
    struct Utf8 {
        char Bytes[4];
        std::uint8_t Length;
    };

    CodePageTable() = default;
    void Build(int codePage);

    std::array<Utf8, 256> single_{};
    std::array<bool, 256> lead_{};
    std::vector<char32_t> double_;  // 256 entries per lead byte, in lead byte order
    std::array<std::uint8_t, 256> leadIndex_{};
};

}  // namespace cardinex
