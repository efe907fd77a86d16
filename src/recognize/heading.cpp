#include "recognize/heading.h"

#include <string>

#include "core/text.h"

namespace cardinex {

TKindLawItem HeadingKind(std::string_view text) {
    // Looking for ". " before the words gives the same answer and spares most body paragraphs
    // the case-insensitive comparisons. The word "none" of kliNone is left out: a text that
    // begins with it is no heading either way.
    if (text.find(". ") == std::string_view::npos) return kliNone;
    const std::string_view trimmed = Trim(text);
    for (int kind = kliPart; kind < kClassicKindCount; ++kind) {
        if (StartsWithIgnoreCase(trimmed, LevelNames[kind])) return static_cast<TKindLawItem>(kind);
    }
    return kliNone;
}

void SplitHeading(TContentItem& item) {
    const std::string heading = std::move(item.Caption);
    const std::string_view rest =
        Trim(DropCodePoints(heading, CodePointCount(LevelNames.at(item.Kind))));
    const std::size_t blank = rest.find(' ');
    std::string_view number;
    std::string_view caption = rest;
    if (blank != std::string_view::npos) {
        number = Trim(rest.substr(0, blank));
        caption = Trim(rest.substr(blank + 1));
    }
    if (number.ends_with('.')) number.remove_suffix(1);
    item.Number = number;
    item.Caption = caption;
}

}  // namespace cardinex
