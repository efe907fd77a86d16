/*
 * Recognises the headings of legal units in a single line of text. ParseUnitHeading looks for a
 * leading unit word from a fixed table, then reads a number. The number forms it accepts depend on
 * the unit's kind, and the text after the number decides whether a caption is taken or the line is
 * rejected. ParseRomanSectionHeading handles by-law sections numbered only in roman digits, on its
 * own path. Both return string_views into the trimmed input, so the line's storage must outlive
 * the result.
 */
#include "recognize/unit_heading.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/text.h"
#include "recognize/text_shape.h"

namespace cardinex {
namespace {

struct UnitWord {
    std::string_view Word;
    TKindLawItem Kind;
};

// Each word appears both capitalised and in capitals because starts_with compares bytes exactly,
// so a lower-case unit word never matches. «§» is a single entry.
constexpr std::array<UnitWord, 9> kUnitWords = {{
    {"Часть", kliPart},
    {"ЧАСТЬ", kliPart},
    {"Раздел", kliPart1},
    {"РАЗДЕЛ", kliPart1},
    {"Глава", kliHead},
    {"ГЛАВА", kliHead},
    {"§", kliParagraph},
    {"Статья", kliChapter},
    {"СТАТЬЯ", kliChapter},
}};

// Ordinal numbers of parts and sections, as the beginnings of their words: "ПЕРВАЯ",
// "ВТОРОЙ", "третья".
constexpr std::array<std::string_view, 10> kOrdinalStems = {
    "ПЕРВ", "ВТОР", "ТРЕТ", "ЧЕТВЕРТ", "ПЯТ", "ШЕСТ", "СЕДЬМ", "ВОСЬМ", "ДЕВЯТ", "ДЕСЯТ",
};

// "Статья 38 Утратила силу": a repealed article's caption may follow its number without the
// full stop, and no sentence of text begins so.
constexpr std::string_view kRepealCaption = "Утратил";

// A roman section's caption is a heading's, not a paragraph's.
constexpr std::size_t kLongestRomanCaption = 200;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Only Latin letters count here, so ParseUnitHeading's roman numbers never accept the Cyrillic
// look-alikes that ParseRomanSectionHeading does.
bool IsRomanDigit(char c) { return std::string_view("IVXLCDM").find(c) != std::string_view::npos; }

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    // Gives the position in `text` of the first non-blank at or after `at`. When no blank follows
    // it returns `at` itself, which callers use to tell that a separator is missing.
    return text.size() - WithoutLeadingBlanks(text.substr(at)).size();
}

// "12", "12.1", "1-2": digits in groups parted by single full stops or hyphens, so that the
// full stop before a caption is left over.
std::size_t ArabicNumberLength(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && IsDigit(text[end])) ++end;
    // A full stop or hyphen is taken only between digits. For "12.1. Общие" the first loop stops
    // at 2 and ".1" extends the number to 4. The next '.' is followed by a blank, so 4 is returned
    // and ". Общие" is left for the caption.
    while (end > 0 && end + 1 < text.size() && (text[end] == '.' || text[end] == '-') &&
           IsDigit(text[end + 1])) {
        ++end;
        while (end < text.size() && IsDigit(text[end])) ++end;
    }
    return end;
}

std::size_t RomanNumberLength(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && IsRomanDigit(text[end])) ++end;
    // A roman number may carry an arabic tail: "IV.2" gives 2 + 1 + 1 = 4.
    if (end > 0 && end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1])) {
        end += 1 + ArabicNumberLength(text.substr(end + 1));
    }
    return end;
}

std::size_t OrdinalLength(std::string_view text) {
    // The word ends at the first blank, full stop or tab, or at the end of the text when
    // find_first_of gives npos. It is upper-cased before it is compared with the stems.
    const std::size_t end = std::min(text.find_first_of(" .\t"), text.size());
    const std::string word = ToUpper(text.substr(0, end));
    for (const std::string_view stem : kOrdinalStems) {
        if (word.starts_with(stem)) return end;
    }
    return 0;
}

std::size_t NumberLength(TKindLawItem kind, std::string_view text) {
    // Arabic digits are tried first for every kind. Roman digits are tried only for kliPart1,
    // kliHead and kliPart, ordinal words only for kliPart1 and kliPart. «Статья» and «§» therefore
    // take arabic numbers only.
    if (const std::size_t arabic = ArabicNumberLength(text); arabic > 0) return arabic;
    if (kind == kliPart1 || kind == kliHead || kind == kliPart) {
        if (const std::size_t roman = RomanNumberLength(text); roman > 0) return roman;
    }
    if (kind == kliPart1 || kind == kliPart) return OrdinalLength(text);
    return 0;
}

}  // namespace

std::optional<UnitHeading> ParseUnitHeading(std::string_view line) {
    line = Trim(line);
    const auto unit = std::find_if(kUnitWords.begin(), kUnitWords.end(),
                                   [&](const UnitWord& u) { return line.starts_with(u.Word); });
    if (unit == kUnitWords.end()) return std::nullopt;
    const std::size_t numberStart = SkipBlanks(line, unit->Word.size());
    // The unit word must be followed by a blank, except «§», which may run into its number.
    // "Статьями" starts with "Статья" but has no blank after it, so it is rejected here.
    if (numberStart == unit->Word.size() && unit->Kind != kliParagraph) return std::nullopt;

    UnitHeading heading{unit->Kind, {}, {}};
    const std::string_view rest = line.substr(numberStart);
    const std::size_t numberLength = NumberLength(unit->Kind, rest);
    // A unit word followed by anything that is not a number, as in "Глава государства", is not a
    // heading.
    if (numberLength == 0) return std::nullopt;
    heading.Number = rest.substr(0, numberLength);

    std::string_view after = rest.substr(numberLength);
    // "§ 326" alone is a reference in a table, not a heading: a paragraph sign's number ends
    // with a full stop.
    if (unit->Kind == kliParagraph && !after.starts_with('.')) return std::nullopt;
    // A number ending the line, with or without a full stop, makes a heading with an empty
    // caption.
    if (after.empty() || after == ".") return heading;
    if (after.front() == '.') {
        after.remove_prefix(1);
        const std::size_t captionStart = SkipBlanks(after, 0);
        if (captionStart == 0) return std::nullopt;  // "Статья 5.1a"
        heading.Caption = Trim(after.substr(captionStart));
        return heading;
    }
    // With no full stop, a caption after a blank is accepted for kinds other than «Статья» and «§»
    // when it starts with a capital, or for any kind when it starts with kRepealCaption. So "Глава
    // 2 Общие положения" is a heading, but "Статья 12.1 введена ..." is not. "Статья 5а" fails
    // because captionStart is 0.
    const std::size_t captionStart = SkipBlanks(after, 0);
    const std::string_view caption = Trim(after.substr(captionStart));
    const bool captionWithoutStop =
        unit->Kind != kliChapter && unit->Kind != kliParagraph && StartsWithUpperCase(caption);
    if (captionStart > 0 && (captionWithoutStop || caption.starts_with(kRepealCaption))) {
        heading.Caption = caption;
        return heading;
    }
    if (captionStart > 0 && caption.empty()) return heading;
    return std::nullopt;
}

std::optional<UnitHeading> ParseRomanSectionHeading(std::string_view line) {
    // The Cyrillic look-alikes of X and I, as typists set them.
    constexpr std::array<std::string_view, 7> kRomanDigits = {"I", "V", "X", "L", "C", "Х", "І"};
    line = Trim(line);
    std::size_t end = 0;
    // Takes roman digits greedily, one per pass, until none matches. The Cyrillic ones are two
    // bytes in UTF-8, hence advancing by roman.size(). Any sequence of these letters is accepted,
    // with no check that it forms a valid numeral.
    for (bool digit = true; digit;) {
        digit = false;
        for (const std::string_view roman : kRomanDigits) {
            if (line.substr(end).starts_with(roman)) {
                end += roman.size();
                digit = true;
                break;
            }
        }
    }
    if (end == 0 || !line.substr(end).starts_with(". ")) return std::nullopt;
    // Skips the full stop; Trim removes the blank that the check above required.
    const std::string_view caption = Trim(line.substr(end + 1));
    // The length is counted in code points, so a Cyrillic caption is measured by letters, not
    // bytes. A trailing '.', ';' or ':' marks a sentence or list lead-in rather than a heading.
    if (caption.empty() || !StartsWithUpperCase(caption) ||
        CodePointCount(caption) > kLongestRomanCaption ||
        std::string_view(".;:").find(caption.back()) != std::string_view::npos) {
        return std::nullopt;
    }
    return UnitHeading{kliRomanSection, line.substr(0, end), caption};
}

}  // namespace cardinex
