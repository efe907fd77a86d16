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
    std::int32_t InTable = kDocUnset;     // 0 or 1
    std::int32_t TableDepth = kDocUnset;  // how deep the paragraph's table nests, 1 at the top
    std::int32_t TableDepthChange = 0;    // added to the depth since it was last set
    bool RowEnd = false;                  // ends a row of a table of the main text
    bool InnerCellEnd = false;            // ends a cell of a nested table
    bool InnerRowEnd = false;             // ends a row of a nested table

    // How deep the paragraph's table nests, 0 outside tables, over what its style sets: Word 97
    // marks table paragraphs alone, later versions give their depth too.
    std::int32_t TableDepthOver(std::int32_t styleInTable, std::int32_t styleDepth) const;

    void Apply(const DocSprmRecord& sprm);
    void Apply(std::string_view grpprl, bool word6);
};

}  // namespace cardinex
