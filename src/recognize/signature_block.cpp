#include "recognize/signature_block.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <string>

#include "core/text.h"
#include "recognize/law_number_line.h"
#include "recognize/text_shape.h"
#include "recognize/unit_heading.h"

namespace cardinex {
namespace {

// A signature block is a few short lines; a longer run is the law's own text.
constexpr int kMaxBlockParagraphs = 16;
constexpr std::size_t kMaxLineLength = 80;

std::u32string Decode(std::string_view text) {
    std::u32string decoded;
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t offset = 0; offset < length;) {
        UChar32 c = 0;
        U8_NEXT(text.data(), offset, length, c);
        decoded.push_back(static_cast<char32_t>(c));
    }
    return decoded;
}

bool IsUpper(char32_t c) { return u_isUUppercase(static_cast<UChar32>(c)); }
bool IsLetter(char32_t c) { return u_isalpha(static_cast<UChar32>(c)); }

// "В.ПУТИН", "А.Н. Иванов", "Д. Медведев" at the end of the line, or "Иванов А.Н.".
bool EndsWithName(std::string_view line) {
    const std::u32string text = Decode(line);
    std::size_t start = text.size();
    while (start > 0 && (IsLetter(text[start - 1]) || text[start - 1] == U'-')) --start;
    const bool surnameLast = start < text.size() && IsUpper(text[start]) && start >= 2;
    if (surnameLast) {
        std::size_t at = start;
        if (at > 0 && text[at - 1] == U' ') --at;
        if (at >= 2 && text[at - 1] == U'.' && IsUpper(text[at - 2])) return true;
    }
    // Initials after the surname: "Иванов А.Н."
    std::size_t at = text.size();
    int initials = 0;
    while (at >= 2 && text[at - 1] == U'.' && IsUpper(text[at - 2])) {
        at -= 2;
        ++initials;
        if (at > 0 && text[at - 1] == U' ' && initials == 1 && at >= 2 && text[at - 2] == U'.') {
            --at;
        }
    }
    return initials > 0 && at > 1 && text[at - 1] == U' ' && IsLetter(text[at - 2]);
}

enum class SignatureLine { slNone, slPlain, slStrong };

// How a line can stand in a signature block: an office ("Президент", "Российской
// Федерации"), a place, a date or a number of signing; a name or the Kremlin make the block.
SignatureLine ClassifyLine(std::string_view line) {
    if (CodePointCount(line) > kMaxLineLength) return SignatureLine::slNone;
    if (line.find("Кремль") != std::string_view::npos || EndsWithName(line)) {
        return SignatureLine::slStrong;
    }
    if (IsDateText(line) || LawNumberOfLine(line)) return SignatureLine::slPlain;
    const char last = line.back();
    if (!StartsWithUpperCase(line) || last == '.' || last == ';' || last == ':' || last == ',' ||
        ParseUnitHeading(line)) {
        return SignatureLine::slNone;
    }
    return SignatureLine::slPlain;
}

}  // namespace

std::int32_t SignatureBlockStart(ParagraphSource& source) {
    std::int32_t end = source.Count();
    while (end >= 1 && Trim(source.Paragraph(end).Text).empty()) --end;
    bool strong = false;
    std::int32_t start = end + 1;
    for (std::int32_t i = end; i >= 1 && end - i < kMaxBlockParagraphs; --i) {
        const std::string_view text = Trim(source.Paragraph(i).Text);
        bool fits = true;
        ForEachLine(text, [&](std::string_view line) {
            const SignatureLine kind = ClassifyLine(line);
            fits = fits && kind != SignatureLine::slNone;
            strong = strong || kind == SignatureLine::slStrong;
        });
        if (!fits) break;
        start = i;
    }
    if (!strong) return end + 1;
    // Empty paragraphs before the block are the body's.
    while (start <= end && Trim(source.Paragraph(start).Text).empty()) ++start;
    return start;
}

}  // namespace cardinex
