#pragma once

#include <optional>
#include <string_view>

#include "core/content_item.h"

namespace cardinex {

struct UnitHeading {
    TKindLawItem Kind = kliNone;
    std::string_view Number;   // "12.1", "IV", "ПЕРВАЯ"
    std::string_view Caption;  // empty when the heading has none on its line
};

// The unit heading that the line is, in whatever font: a unit word, capitalised or in capitals
// ("Статья", "ГЛАВА", "§"), then its number ("12.1", "IV", "ПЕРВАЯ"), then the end of the line
// or ". " and the caption; after a chapter's, section's or part's number the caption may also
// follow a blank alone when it begins with a capital. Nothing for any other line: a unit word
// in lower case or inside a sentence, or an amendment note such as "Статья 12.1 введена ...".
std::optional<UnitHeading> ParseUnitHeading(std::string_view line);

// A by-law's roman-numbered section as its line reads: roman digits (Latin, or the Cyrillic
// look-alikes "Х" and "І"), ". " and a short caption that begins with a capital and ends
// without a full stop ("I. Общие положения", "IV. ПОРЯДОК ОБЖАЛОВАНИЯ"), kind kliRomanSection.
// Whether the paragraph is set as a heading is for the profile to judge.
std::optional<UnitHeading> ParseRomanSectionHeading(std::string_view line);

}  // namespace cardinex
