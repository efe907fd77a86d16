/*
 * Renders each paragraph as a dump line: NextCodePoint decodes the text one code point at a time,
 * and ShownAsCode picks the characters written as codes.
 */
#include "paragraph_dump.h"

#include <cstdio>

namespace cardinex {
namespace {

// Decodes one UTF-8 sequence at text[i] (the reader only writes valid UTF-8).
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
    const auto byte = static_cast<unsigned char>(text[i++]);
    if (byte < 0x80) return byte;
    // The lead byte gives the count of continuation bytes, and 0x3F shifted by it masks the lead's
    // own bits: 0xD0 then 0x9F gives (0x10 << 6) | 0x1F = 0x41F.
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    char32_t codePoint = byte & (0x3F >> extra);
    // Stops at the text's end, so a cut sequence keeps only the bits read.
    for (int k = 0; k < extra && i < text.size(); ++k) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return codePoint;
}

bool ShownAsCode(char32_t codePoint) {
    return codePoint < 0x20 || codePoint == 0xA0 || codePoint == 0xAD || codePoint == 0x2011;
}

}  // namespace

std::string DumpParagraphs(const std::vector<TParagraph>& paragraphs) {
    std::string dump;
    for (const TParagraph& paragraph : paragraphs) {
        dump += std::to_string(paragraph.Alignment) + "|" + paragraph.FontName + "|";
        for (std::size_t i = 0; i < paragraph.Text.size();) {
            const std::size_t start = i;
            const char32_t codePoint = NextCodePoint(paragraph.Text, i);
            if (ShownAsCode(codePoint)) {
                char code[16];
                // Pads to four hex digits, so a tab gives <U+0009>.
                std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(codePoint));
                dump += code;
            } else {
                // Copies the source bytes of the whole sequence rather than encoding the code
                // point again.
                dump.append(paragraph.Text, start, i - start);
            }
        }
        dump += "\n";
    }
    return dump;
}

}  // namespace cardinex
