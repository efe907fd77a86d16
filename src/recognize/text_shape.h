#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cardinex {

// Whether the text holds a letter, and whether a lower-case one; the reading stops at the first
// lower-case letter.
struct LettersSeen {
    bool Letter = false;
    bool Lower = false;
};
LettersSeen LettersOf(std::string_view text);

// True when the text holds a letter and no lower-case letter: "ОБЩИЕ ПОЛОЖЕНИЯ", "N 12-ФЗ".
bool IsUpperCaseText(std::string_view text);

// True for a line of running text rather than of a heading block: neither centred, right-aligned
// nor in capitals, and justified, longer than a heading line, or a numbered point ("1. ...").
bool IsBodyText(std::string_view line, std::int32_t alignment);

// "(в ред. ...", "(В редакции ...", "(с изм. ...": the opening line of a list of amending acts
// in brackets.
bool OpensAmendmentList(std::string_view line);

// A whole line in brackets that says which act amended the unit: "(в ред. Федерального закона
// ...)" as legal databases write it, and as the official portal does, "(Наименование в
// редакции Федерального закона ...)", "(Дополнение статьей - Федеральный закон ...)".
bool IsBracketedAmendmentNote(std::string_view line);

// True when the text begins with an upper-case letter.
bool StartsWithUpperCase(std::string_view text);

// A letter-spaced text read as words: "Р Е Ш Е Н И Е" gives "РЕШЕНИЕ", "З А К О Н  О Б" gives
// "ЗАКОН ОБ". A text that is not letter-spaced (at least three one-letter tokens and no longer
// one) gives nothing, rather than a copy of itself.
std::optional<std::string> LetterSpacedWords(std::string_view text);

// Calls take with each trimmed, non-empty line of a paragraph's text, split at manual line
// breaks.
void ForEachLine(std::string_view text, const std::function<void(std::string_view)>& take);

// The paragraph's text up to its first manual line break, trimmed.
std::string_view FirstLine(std::string_view text);

// The text without the blanks, tabs and no-break spaces it begins with.
std::string_view WithoutLeadingBlanks(std::string_view text);

// The paragraph's text after its first line, from the manual line break that ends it; empty
// for a paragraph of one line.
std::string_view LinesAfterFirst(std::string_view text);

}  // namespace cardinex
