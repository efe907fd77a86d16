/*
 * Byte-level helpers on UTF-8 strings: trimming of spaces and control bytes, counting and skipping
 * code points, and case-insensitive comparison and upper-casing through ICU. The comparisons first
 * try an ASCII path that needs no conversion, and otherwise convert both sides to ICU's UTF-16
 * strings. StartsWithIgnoreCase combines CodePointCount, CodePointOffset and EqualsIgnoreCase.
 */
#include "core/text.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace cardinex {
namespace {

// Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so trimming never cuts into a
// character.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }

icu::UnicodeString ToUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
    return text;
}

std::string Trimmed(std::string text) {
    const std::string_view kept = Trim(text);
    // kept points into text's own buffer, so the pointer difference is the number of leading bytes
    // dropped.
    const auto start = static_cast<std::size_t>(kept.data() - text.data());
    // The tail goes first. Erasing the head first would shift the kept bytes, and start +
    // kept.size() would then point past them.
    text.erase(start + kept.size());
    text.erase(0, start);
    return text;
}

std::size_t CodePointCount(std::string_view text) {
    // Every byte that is not a UTF-8 continuation byte starts a code point.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::size_t CodePointOffset(std::string_view text, std::size_t index) {
    const auto length = static_cast<int32_t>(text.size());
    int32_t offset = 0;
    for (std::size_t i = 0; i < index && offset < length; ++i) {
        // U8_FWD_1 moves offset past one code point and never beyond length. In "ёж" (D1 91 D0
        // B6), index 1 gives offset 2.
        U8_FWD_1(text.data(), offset, length);
    }
    return static_cast<std::size_t>(offset);
}

std::string_view DropCodePoints(std::string_view text, std::size_t count) {
    return text.substr(CodePointOffset(text, count));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Only the ASCII path avoids converting both sides to UTF-16.
    if (IsAscii(a) && IsAscii(b)) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
    }
    return ToUnicode(a).caseCompare(ToUnicode(b), U_FOLD_CASE_DEFAULT) == 0;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    // The head of text is measured in code points, not bytes. A text with fewer code points than
    // prefix is compared whole.
    const std::size_t head = CodePointOffset(text, CodePointCount(prefix));
    return EqualsIgnoreCase(text.substr(0, head), prefix);
}

std::string ToUpper(std::string_view text) {
    std::string result;
    // The root locale applies no language-specific rules, such as the Turkish dotted i.
    ToUnicode(text).toUpper(icu::Locale::getRoot()).toUTF8String(result);
    return result;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    // Surrogates have no UTF-8 form, so they and values beyond Unicode become U+FFFD.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) codePoint = 0xFFFD;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // Worked: U+0451 gives 0xC0 | (0x451 >> 6) = 0xC0 | 0x11 = 0xD1, then 0x80 | 0x11 = 0x91.
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace cardinex
