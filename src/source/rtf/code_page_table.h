#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace cardinex {

// The code page that Windows uses for a font character set (\fcharsetN), or 0 for a character
// set that names none (the document's own code page applies then).
int CodePageOfCharset(int charset);

// The code page of the Symbol character set: every text byte b, ASCII too, stands for
// U+F000 + b, as the office suite keeps the characters of symbol fonts.
constexpr int kSymbolCodePage = 42;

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
        const TUtf8& utf8 = single_[byte];
        out += utf8.Bytes[0];
        if (utf8.Length > 1) out += utf8.Bytes[1];
        if (utf8.Length > 2) out += utf8.Bytes[2];
        if (utf8.Length > 3) out += utf8.Bytes[3];
    }

    // Writes the UTF-8 form of a single byte's character at `at`, which has room for four
    // bytes, and returns the end of what it wrote.
    char* WriteSingle(char* at, unsigned char byte) const {
        const TUtf8& utf8 = single_[byte];
        std::memcpy(at, utf8.Bytes, sizeof utf8.Bytes);
        return at + utf8.Length;
    }

    char32_t Double(unsigned char lead, unsigned char trail) const;

private:
    struct TUtf8 {
        char Bytes[4];
        std::uint8_t Length;
    };

    CodePageTable() = default;
    void Build(int codePage);

    std::array<TUtf8, 256> single_{};
    std::array<bool, 256> lead_{};
    std::vector<char32_t> double_;  // 256 entries per lead byte, in lead byte order
    std::array<std::uint8_t, 256> leadIndex_{};
};

// Appends a code point as UTF-8; a surrogate or a value past U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace cardinex

namespace cardinex {

// Turns text bytes into UTF-8 through a code page table, keeping a lead byte of a double-byte
// code page until its trail byte arrives. Bytes below 32 other than the tab are not text in
// Rich Text and are dropped.
class ByteDecoder {
public:
    void SetTable(const CodePageTable& table) {
        table_ = &table;
        lead_ = 0;
    }
    void DropLeadByte() { lead_ = 0; }

    void Append(std::string& out, unsigned char byte) {
        if (lead_ != 0) {
            AppendUtf8(out, table_->Double(lead_, byte));
            lead_ = 0;
        } else if (byte < 0x20) {
            if (byte == '\t') out += '\t';
        } else if (table_->IsLeadByte(byte)) {
            lead_ = byte;
        } else {
            table_->AppendSingle(out, byte);
        }
    }

    // Appends a run of text bytes. A single-byte code page, nearly every document's, goes
    // through a loop that writes straight into the output.
    void AppendRun(std::string& out, std::string_view bytes) {
        if (lead_ != 0 || table_->HasLeadBytes()) {
            for (const char byte : bytes) Append(out, static_cast<unsigned char>(byte));
            return;
        }
        const std::size_t start = out.size();
        out.resize(start + bytes.size() * 4);
        char* at = out.data() + start;
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20) {
                at = table_->WriteSingle(at, byte);
            } else if (byte == '\t') {
                *at++ = '\t';
            }
        }
        out.resize(static_cast<std::size_t>(at - out.data()));
    }

private:
    const CodePageTable* table_ = &CodePageTable::ForCodePage(1252);
    unsigned char lead_ = 0;
};

}  // namespace cardinex
