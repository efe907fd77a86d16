/*
 * Judges lines by their shape for the recognizers (case, alignment, length, leading numbering,
 * bracketed amendment wording) and splits a paragraph's text at manual line breaks. Case tests
 * decode UTF-8 through ICU one code point at a time and stop once the answer is known. The line
 * helpers return views into the given text, valid only while that text lives.
 */
#include "recognize/text_shape.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "core/content_item.h"
#include "core/text.h"
#include "source/paragraph_source.h"

namespace cardinex {
namespace {

constexpr char kManualLineBreak = '\x0b';

// Calls visit with each code point of the text; stops early when visit returns false.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t offset = 0; offset < length;) {
        UChar32 c = 0;
        U8_NEXT(text.data(), offset, length, c);
        if (!visit(c)) return;
    }
}

bool IsSpace(UChar32 c) { return c == ' ' || c == 0xA0; }

// A line longer than this that is neither centred nor in capitals is body text.
constexpr std::size_t kLongestHeadLine = 100;

// "1. Утвердить ...", "2) ...": a numbered point of an act's text.
bool OpensNumberedPoint(std::string_view line) {
    // With "12. Текст", digits is 2 and rest is ". Текст", so the result is true; "12.Текст" lacks
    // the space and gives false.
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    const std::string_view rest = line.substr(digits);
    return digits > 0 && (rest.starts_with(". ") || rest.starts_with(") "));
}

}  // namespace

LettersSeen LettersOf(std::string_view text) {
    LettersSeen seen;
    ForEachCodePoint(text, [&](UChar32 c) {
        if (u_isULowercase(c)) seen.Lower = true;
        if (u_isalpha(c)) seen.Letter = true;
        return !seen.Lower;
    });
    return seen;
}

bool IsBodyText(std::string_view line, std::int32_t alignment) {
    // A justified line in mixed case is body text at any length; a left-aligned one only past 100
    // code points or when it opens "1. " or "2) "; centred, right-aligned or all-capitals lines
    // never are.
    return alignment != alCenter && alignment != alRight && !IsUpperCaseText(line) &&
           (alignment == alJustify || CodePointCount(line) > kLongestHeadLine ||
            OpensNumberedPoint(line));
}

bool OpensAmendmentList(std::string_view line) {
    return line.starts_with("(") &&
           (IsRevisionNote(line) || line.find("редакции") != std::string_view::npos ||
            line.find("ред.") != std::string_view::npos ||
            line.find("изм.") != std::string_view::npos);
}

bool IsBracketedAmendmentNote(std::string_view line) {
    // The closing bracket must end this very line, so a note wrapped over several lines is not
    // matched here.
    return line.ends_with(")") &&
           (OpensAmendmentList(line) ||
            (line.starts_with("(") && (line.find("- Федеральн") != std::string_view::npos ||
                                       line.find("- Закон") != std::string_view::npos)));
}

bool IsUpperCaseText(std::string_view text) {
    const LettersSeen seen = LettersOf(text);
    return seen.Letter && !seen.Lower;
}

bool StartsWithUpperCase(std::string_view text) {
    bool upper = false;
    ForEachCodePoint(text, [&](UChar32 c) {
        // Only the first code point is judged, so a leading blank or digit, or empty text, gives
        // false.
        upper = u_isUUppercase(c);
        return false;
    });
    return upper;
}

std::optional<std::string> LetterSpacedWords(std::string_view text) {
    std::string collapsed;
    std::size_t tokens = 0;
    std::size_t spaces = 0;
    std::size_t tokenLength = 0;
    bool spaced = true;
    ForEachCodePoint(text, [&](UChar32 c) {
        if (IsSpace(c)) {
            ++spaces;
            return true;
        }
        // A second non-space code point with no space before it makes a token of two letters, and
        // the whole text is refused.
        if (tokenLength > 0 && spaces == 0) {
            spaced = false;  // a token of two letters or more
            return false;
        }
        // Two or more spaces mark a word gap: "З А К О Н  О Б" keeps one space before О; single
        // spaces are dropped.
        if (spaces >= 2 && !collapsed.empty()) collapsed.push_back(' ');
        spaces = 0;
        tokenLength = 1;
        ++tokens;
        char bytes[U8_MAX_LENGTH];
        int32_t size = 0;
        U8_APPEND_UNSAFE(bytes, size, c);
        collapsed.append(bytes, static_cast<std::size_t>(size));
        return true;
    });
    if (!spaced || tokens < 3) return std::nullopt;
    return collapsed;
}

void ForEachLine(std::string_view text, const std::function<void(std::string_view)>& take) {
    while (!text.empty()) {
        const std::size_t end = text.find(kManualLineBreak);
        // Empty lines between breaks are skipped: "a\v\vb" gives a and b.
        const std::string_view line = Trim(text.substr(0, end));
        if (!line.empty()) take(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

std::string_view FirstLine(std::string_view text) {
    return Trim(text.substr(0, text.find(kManualLineBreak)));
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    for (;;) {
        if (text.starts_with(' ') || text.starts_with('\t')) {
            text.remove_prefix(1);
        } else if (text.starts_with(kNoBreakSpace)) {
            text.remove_prefix(kNoBreakSpace.size());
        } else {
            return text;
        }
    }
}

std::string_view LinesAfterFirst(std::string_view text) {
    const std::size_t end = text.find(kManualLineBreak);
    // The result keeps the break in front, so "a\vb" gives "\vb", which ForEachLine reads as the
    // one line b.
    return end == std::string_view::npos ? std::string_view() : text.substr(end);
}

}  // namespace cardinex
