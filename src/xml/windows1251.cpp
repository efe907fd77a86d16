#include "xml/windows1251.h"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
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

    // The byte of a character of two UTF-8 bytes (U+0080 to U+07FF), or 0 when there is none.
    std::uint8_t ByteOfTwoByteCharacter(unsigned code) const { return bytes_[code]; }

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
    const std::size_t start = out.size();
    out.resize(start + text.size());
    // Bytes are written through a local pointer: stores through the string's own would make the
    // compiler reload its buffer after every byte, as a char may alias anything.
    char* dest = out.data() + start;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    const unsigned char* at = bytes;
    const unsigned char* const end = bytes + text.size();
    while (at != end) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            *dest++ = static_cast<char>(lead);
            ++at;
            continue;
        }
        // Two bytes with a byte in the code page, as every Cyrillic letter: the common case,
        // decoded and looked up here.
        if (static_cast<unsigned char>(lead - 0xC2) <= 0xDF - 0xC2 && end - at > 1 &&
            (at[1] & 0xC0) == 0x80) {
            const std::uint8_t byte =
                table.ByteOfTwoByteCharacter(((lead & 0x1Fu) << 6) | (at[1] & 0x3Fu));
            if (byte != 0) {
                *dest++ = static_cast<char>(byte);
                at += 2;
                continue;
            }
        }
        auto offset = static_cast<int32_t>(at - bytes);
        UChar32 code = 0;
        U8_NEXT(bytes, offset, length, code);
        at = bytes + offset;
        if (code < 0) throw Error("text is not valid UTF-8");
        const int byte = table.ByteOf(code);
        if (byte >= 0) {
            *dest++ = static_cast<char>(byte);
        } else if (unmappable == Unmappable::umXmlCharRef) {
            const std::string reference = "&#" + std::to_string(code) + ";";
            const auto written = static_cast<std::size_t>(dest - out.data());
            const std::size_t needed =
                written + reference.size() + static_cast<std::size_t>(end - at);
            if (needed > out.size()) out.resize(needed);
            dest = std::copy(reference.begin(), reference.end(), out.data() + written);
        } else {
            throw Error("text holds a character that Windows-1251 cannot represent");
        }
    }
    out.resize(static_cast<std::size_t>(dest - out.data()));
}

}  // namespace cardinex::xml
