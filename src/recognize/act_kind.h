#pragma once

#include <string_view>

namespace cardinex {

// True for the line that names the kind of act above its name: "ФЕДЕРАЛЬНЫЙ ЗАКОН", "ЗАКОН",
// "ПОСТАНОВЛЕНИЕ", "Р Е Ш Е Н И Е", "УКАЗ", also with its issuer after it ("ЗАКОН КУРСКОЙ
// ОБЛАСТИ"), ignoring case.
bool IsActKindLine(std::string_view line);

// True for an upper-case line that is the act's name with its kind inside it: "ЖИЛИЩНЫЙ
// КОДЕКС РОССИЙСКОЙ ФЕДЕРАЦИИ", "КОДЕКС ГОРОДА МОСКВЫ ОБ АДМИНИСТРАТИВНЫХ ПРАВОНАРУШЕНИЯХ".
bool IsNameWithActKind(std::string_view line);

}  // namespace cardinex
