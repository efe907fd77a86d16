#include "source/doc/doc_font_table.h"

#include "core/text.h"
#include "source/doc/doc_bytes.h"
#include "source/encodings/code_page_table.h"

namespace cardinex {
namespace {

// After an entry's size byte: flags, weight (2 bytes), charset, alternate name index, then in
// Word 97 a PANOSE (10 bytes) and a font signature (24 bytes), then the name.
constexpr std::size_t kCharsetAt = 3;
constexpr std::size_t kWord97NameAt = 39;
constexpr std::size_t kWord6NameAt = 5;

std::string Utf16Name(std::string_view bytes) {
    std::string name;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const char16_t unit = DocU16(bytes, at);
        if (unit == 0) break;
        AppendUtf8(name, unit);
    }
    return name;
}

std::string EightBitName(std::string_view bytes) {
    const CodePageTable& table = CodePageTable::ForCodePage(1252);
    std::string name;
    for (const char byte : bytes) {
        if (byte == 0) break;
        table.AppendSingle(name, static_cast<unsigned char>(byte));
    }
    return name;
}

}  // namespace

std::vector<DocFont> ReadDocFontTable(const DocFib& fib, std::string_view table) {
    const std::string_view fonts = DocSlice(table, fib.FontTable.Offset, fib.FontTable.Size);
    std::vector<DocFont> result;
    // Word 97 starts with the count of fonts and a 16-bit extra size; Word 6 with the size of
    // the whole table.
    std::size_t at = fib.Word6 ? 2 : 4;
    const std::size_t count = fib.Word6 ? fonts.size() : DocU16(fonts, 0);
    const std::size_t end =
        fib.Word6 ? std::min<std::size_t>(DocU16(fonts, 0), fonts.size()) : fonts.size();
    while (result.size() < count && at < end) {
        const std::size_t size = DocU8(fonts, at);
        const std::string_view entry = DocSlice(fonts, at + 1, size);
        DocFont& font = result.emplace_back();
        font.Charset = DocU8(entry, kCharsetAt);
        font.Name = fib.Word6 ? EightBitName(DocSlice(entry, kWord6NameAt, entry.size()))
                              : Utf16Name(DocSlice(entry, kWord97NameAt, entry.size()));
        at += 1 + size;
    }
    return result;
}

}  // namespace cardinex
