#include "xml/windows1251.h"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>

#include "core/error.h"

namespace cardinex::xml {
namespace {

// Windows-1251 byte of every character of the Basic Multilingual Plane, 0 for none (U+0000 is
// the only character whose byte is 0). Built once from ICU's definition of the code page, so
// the encoding needs no converter call per character.
class EncodeTable {
public:
    EncodeTable() {
        for (int byte = 1; byte < 256; ++byte) {
            const char raw = static_cast<char>(byte);
            const icu::UnicodeString character(&raw, 1, "windows-1251");
            const UChar32 code = character.char32At(0);
            if (code != 0xFFFD && code < 0x10000)
                bytes_[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(byte);
        }
    }

    // The byte of the character, or -1 when Windows-1251 has none.
    int ByteOf(UChar32 code) const {
        if (code == 0) return 0;
        if (code < 0 || code >= 0x10000) return -1;
        const std::uint8_t byte = bytes_[static_cast<std::size_t>(code)];
        return byte == 0 ? -1 : byte;
    }

private:
    std::array<std::uint8_t, 0x10000> bytes_{};
};

const EncodeTable& Table() {
    static const EncodeTable table;
    return table;
}

}  // namespace

void AppendWindows1251(std::string& out, std::string_view text, Unmappable unmappable) {
    const EncodeTable& table = Table();
    // Each character takes at least as many bytes in UTF-8 as in Windows-1251, so room for the
    // input's size is enough until a character reference makes the output grow.
    std::size_t written = out.size();
    out.resize(written + text.size());
    const auto length = static_cast<int32_t>(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    int32_t offset = 0;
    while (offset < length) {
        const unsigned char lead = bytes[offset];
        if (lead < 0x80) {
            out[written++] = static_cast<char>(lead);
            ++offset;
            continue;
        }
        UChar32 code = 0;
        const unsigned char next = offset + 1 < length ? bytes[offset + 1] : 0;
        if (lead >= 0xC2 && lead <= 0xDF && (next & 0xC0) == 0x80) {
            // Two bytes, as every Cyrillic letter: decoded here without the general decoder.
            code = ((lead & 0x1F) << 6) | (next & 0x3F);
            offset += 2;
        } else {
            U8_NEXT(bytes, offset, length, code);
            if (code < 0) throw Error("text is not valid UTF-8");
        }
        const int byte = table.ByteOf(code);
        if (byte >= 0) {
            out[written++] = static_cast<char>(byte);
        } else if (unmappable == Unmappable::umXmlCharRef) {
            const std::string reference = "&#" + std::to_string(code) + ";";
            const std::size_t needed =
                written + reference.size() + static_cast<std::size_t>(length - offset);
            if (needed > out.size()) out.resize(needed);
            out.replace(written, reference.size(), reference);
            written += reference.size();
        } else {
            throw Error("text holds a character that Windows-1251 cannot represent");
        }
    }
    out.resize(written);
}

}  // namespace cardinex::xml
