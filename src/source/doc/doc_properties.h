#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "source/doc/doc_sprms.h"

namespace cardinex {

// The font slots of a character: ASCII, East Asian, other (Cyrillic, Greek, accented Latin),
// complex script.
enum DocFontSlot : std::uint8_t { fsAscii, fsEastAsian, fsOther, fsComplex, fsCount };

constexpr std::int32_t kDocUnset = -1;

// Character properties as a group of sprms sets them; kDocUnset where it sets nothing.
struct DocCharacterProperties {
    std::array<std::int32_t, fsCount> Fonts{kDocUnset, kDocUnset, kDocUnset, kDocUnset};
    std::int32_t Hidden = kDocUnset;  // 0, 1, 0x80 or 0x81 (toggles against the style)
    std::int32_t Language = kDocUnset;
    std::int32_t Style = kDocUnset;
    std::int32_t SymbolFont = kDocUnset;
    char32_t SymbolCharacter = 0;

    void Apply(const DocSprmRecord& sprm);
    void Apply(std::string_view grpprl, bool word6);
};

// Paragraph properties as a group of sprms sets them.
struct DocParagraphProperties {
    std::int32_t Justification = kDocUnset;
    std::int32_t Style = kDocUnset;

    void Apply(const DocSprmRecord& sprm);
    void Apply(std::string_view grpprl, bool word6);
};

}  // namespace cardinex
