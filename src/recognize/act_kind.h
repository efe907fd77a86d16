#pragma once

#include <optional>
#include <string_view>

namespace cardinex {

// True for the line that names the kind of act above its name: "ФЕДЕРАЛЬНЫЙ ЗАКОН", "ЗАКОН",
// "ПОСТАНОВЛЕНИЕ", "Р Е Ш Е Н И Е", "УКАЗ", also with its issuer after it ("ЗАКОН КУРСКОЙ
// ОБЛАСТИ"), ignoring case.
bool IsActKindLine(std::string_view line);

// The kind that such a line names, as a heading line gives it: "Федеральный закон",
// "Постановление"; nothing for any other line.
std::optional<std::string_view> ActKindOfLine(std::string_view line);

// True for an upper-case line that is the act's name with its kind inside it: "ЖИЛИЩНЫЙ
// КОДЕКС РОССИЙСКОЙ ФЕДЕРАЦИИ", "КОДЕКС ГОРОДА МОСКВЫ ОБ АДМИНИСТРАТИВНЫХ ПРАВОНАРУШЕНИЯХ".
bool IsNameWithActKind(std::string_view line);

// IsNameWithActKind of the line in capitals, as a centred name in mixed case is read ("Уголовный
// кодекс Российской Федерации"). A long line is put in capitals a stretch at a time, not whole.
bool IsNameWithActKindInCapitals(std::string_view line);

}  // namespace cardinex
