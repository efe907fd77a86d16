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
constexpr std::size_t kMaxParagraphBytes = 1024;  // a few such lines, in two-byte letters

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

// Where the initials that end text[0, end) begin ("В.", "А.Н.", "А. Н."); npos without any.
std::size_t InitialsStart(const std::u32string& text, std::size_t end) {
    std::size_t at = end;
    bool found = false;
    while (at >= 2 && text[at - 1] == U'.' && IsUpper(text[at - 2])) {
        at -= 2;
        found = true;
        if (at >= 3 && text[at - 1] == U' ' && text[at - 2] == U'.') --at;
    }
    return found ? at : std::u32string::npos;
}

// A signatory's name ends the line: "В.ПУТИН", "А.Н. Иванов", or "Иванов А.Н.".
bool EndsWithName(std::string_view line) {
    const std::u32string text = Decode(line);
    std::size_t surname = text.size();
    while (surname > 0 && (IsLetter(text[surname - 1]) || text[surname - 1] == U'-')) --surname;
    if (surname < text.size() && IsUpper(text[surname])) {
        const std::size_t end = surname > 0 && text[surname - 1] == U' ' ? surname - 1 : surname;
        if (InitialsStart(text, end) != std::u32string::npos) return true;
    }
    const std::size_t initials = InitialsStart(text, text.size());
    return initials != std::u32string::npos && initials >= 2 && text[initials - 1] == U' ' &&
           IsLetter(text[initials - 2]);
}

enum class SignatureLine { slNone, slPlain, slStrong };

// How a line can stand in a signature block: an office ("Президент", "Российской
// Федерации"), a place, a date or a number of signing; a name or the Kremlin make the block.
SignatureLine ClassifyLine(std::string_view line) {
    if (CodePointCount(line) > kMaxLineLength) return SignatureLine::slNone;
    if (line.find("Кремль") != std::string_view::npos || EndsWithName(line)) {
        return SignatureLine::slStrong;
    }
    if (IsDateText(line) || LawNumberOfLine(line) || line.starts_with("г. ")) {
        return SignatureLine::slPlain;  // the date, number or town of signing
    }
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
        if (text.size() > kMaxParagraphBytes) break;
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
