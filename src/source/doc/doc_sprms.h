#pragma once

#include <cstdint>
#include <string_view>

namespace cardinex {

// The property modifiers (sprms) that the reader acts on; every other sprm is skipped.
enum class DocSprmKind : std::uint8_t {
    skOther,
    skParagraphStyle,  // operand: istd, 16 bits
    skJustification,   // operand: jc, 8 bits
    skCharacterStyle,  // operand: istd, 16 bits
    skHidden,          // operand: 0 off, 1 on, 0x80 the style's value, 0x81 its opposite
    skFontAscii,       // operand: ftc, 16 bits
    skFontEastAsian,
    skFontOther,
    skFontComplex,
    skFontAll,     // Word 6: one font for every character
    skSymbol,      // ftc and character, 16 bits each
    skSymbolByte,  // Word 6: ftc, 16 bits, and a one-byte character
    skLanguage,    // operand: language id, 16 bits
    // Tables; the flags take an 8-bit operand, 0 off and 1 on.
    skInTable,               // the paragraph lies in a table
    skRowEnd,                // it ends a row of a table of the main text: the row end mark
    skTableDepth,            // operand: how deep its table nests, 32 bits, 1 in the main text
    skTableDepthChange,      // operand: what to add to that depth, 32 bits, signed
    skInnerCellEnd,          // it ends a cell of a nested table
    skInnerRowEnd,           // it ends a row of a nested table
    skTableDefinition,       // a row's cells: their count, edges and 20-byte descriptors
    skTableDefinitionWord6,  // the same with Word 6's 10-byte descriptors
    skTableHeader,           // the row is a heading row
    skTableMerge,            // operand: first and limit cell, 8 bits each: merged
    skTableSplit,            // the same: no longer merged
    skTableVerticalMerge,    // operand: a cell, 8 bits, and its vertical merge flags
};

struct DocSprmRecord {
    DocSprmKind Kind = DocSprmKind::skOther;
    std::string_view Operand;  // a table definition's without the size in front
};

// Walks a group of sprms (a grpprl): Word 97 and later write two-byte sprm codes whose
// operand size is in the code or in the operand's first byte; Word 6 and 95 one-byte codes
// with sizes from a table. A sprm cut short, or a Word 6 code of unknown size, ends the walk.
class DocSprmReader {
public:
    DocSprmReader(std::string_view grpprl, bool word6) : rest_(grpprl), word6_(word6) {}

    bool Next(DocSprmRecord& sprm);

private:
    bool NextWord97(DocSprmRecord& sprm);
    bool NextWord6(DocSprmRecord& sprm);

    std::string_view rest_;
    bool word6_;
};

// Applies each sprm of a group, in order, to properties that take them one by one.
template <typename Properties>
void ApplyEachSprm(std::string_view grpprl, bool word6, Properties& properties) {
    DocSprmReader reader(grpprl, word6);
    DocSprmRecord sprm;
    while (reader.Next(sprm)) properties.Apply(sprm);
}

// The property modifier of a piece whose Prm holds one sprm in itself: a one-byte sprm code
// (the Word 6 numbering) and an 8-bit operand.
DocSprmRecord DocSprmOfPrm(std::uint16_t prm, char operandStorage[1]);

}  // namespace cardinex
