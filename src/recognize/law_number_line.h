#pragma once

#include <optional>
#include <string_view>

namespace cardinex {

// The act's number when the line is the number line of a heading block: "N 188-ФЗ", "N" and a
// no-break space, "№ 45", "от 16 марта 2022 г. N 241-па", "27.03.2008 № 9". Before the mark
// may stand only a date; after the number, nothing but a full stop. A heading block in one line
// may also open with the kind of act and its issuer and end with the act's name in quotation
// marks ("Постановление Правительства РФ от 2 ноября 2000 г. N 841 "Об ...""). So a line of an
// amendment list ("от 18.12.2006 N 232-ФЗ, от ...") or a citation ("Федерального закона от ...
// N ...") gives none.
std::optional<std::string_view> LawNumberOfLine(std::string_view line);

// The act's name of a heading block in one line, without its quotation marks ("Об ..." above);
// empty for any other line.
std::string_view ActNameOfNumberLine(std::string_view line);

// True for a date and nothing else: "29 декабря 2004 года", "от 02.05.2006", "16.11.2016 г.".
bool IsDateText(std::string_view text);

}  // namespace cardinex
