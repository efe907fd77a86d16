/*
 * Folds sprms into the character and paragraph property records that the style sheet and the
 * readers of formatting fill. Each grpprl overload of Apply walks its group with ApplyEachSprm,
 * which hands every sprm in order to the single-sprm Apply. A later sprm of the same kind
 * therefore overrides an earlier one, and a kind that a record does not use is ignored.
 * TableDepthOver then combines a paragraph's own table marks with its style's marks to give how
 * deep it nests.
 */
#include "source/doc/doc_properties.h"

#include <algorithm>

#include "source/doc/doc_bytes.h"

namespace cardinex {
namespace {

// A depth and a change to it, both as written, kept far from overflow: no real table nests
// anywhere near so deep.
std::int32_t AddDepths(std::int32_t depth, std::int32_t change) {
    // Sums are clamped to plus or minus 2^24, so repeated depth changes cannot wrap a 32-bit
    // value. For example, 16777000 + 1000 gives 16777216.
    constexpr std::int64_t kLimit = std::int64_t{1} << 24;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{depth} + change, -kLimit, kLimit));
}

}  // namespace

void DocCharacterProperties::Apply(const DocSprmRecord& sprm) {
    const std::string_view operand = sprm.Operand;
    switch (sprm.Kind) {
        case DocSprmKind::skCharacterStyle:
            Style = DocU16(operand, 0);
            break;
        case DocSprmKind::skHidden:
            // The value is kept as written, including 0x80 and 0x81, which refer to the style.
            // Nothing here resolves them.
            Hidden = DocU8(operand, 0);
            break;
        case DocSprmKind::skLanguage:
            Language = DocU16(operand, 0);
            break;
        case DocSprmKind::skFontAscii:
            Fonts[fsAscii] = DocU16(operand, 0);
            break;
        case DocSprmKind::skFontEastAsian:
            Fonts[fsEastAsian] = DocU16(operand, 0);
            break;
        case DocSprmKind::skFontOther:
            Fonts[fsOther] = DocU16(operand, 0);
            break;
        case DocSprmKind::skFontComplex:
            Fonts[fsComplex] = DocU16(operand, 0);
            break;
        case DocSprmKind::skFontAll:
            // Word 6 names one font for all characters, so it fills all four slots.
            Fonts.fill(DocU16(operand, 0));
            break;
        case DocSprmKind::skSymbol:
            SymbolFont = DocU16(operand, 0);
            // The Word 97 symbol operand holds a 16-bit font and then a 16-bit character, 4 bytes
            // in all.
            SymbolCharacter = DocU16(operand, 2);
            break;
        case DocSprmKind::skSymbolByte:
            SymbolFont = DocU16(operand, 0);
            // The Word 6 form has a one-byte character after the font.
            SymbolCharacter = DocU8(operand, 2);
            break;
        default:
            break;
    }
}

void DocCharacterProperties::Apply(std::string_view grpprl, bool word6) {
    ApplyEachSprm(grpprl, word6, *this);
}

void DocParagraphProperties::Apply(const DocSprmRecord& sprm) {
    switch (sprm.Kind) {
        case DocSprmKind::skParagraphStyle:
            Style = DocU16(sprm.Operand, 0);
            break;
        case DocSprmKind::skJustification:
            Justification = DocU8(sprm.Operand, 0);
            break;
        case DocSprmKind::skInTable:
            // Any nonzero operand counts as in a table, so once InTable is set it is only ever 0
            // or 1.
            InTable = DocU8(sprm.Operand, 0) != 0 ? 1 : 0;
            break;
        case DocSprmKind::skTableDepth:
            TableDepth = static_cast<std::int32_t>(DocU32(sprm.Operand, 0));
            // An absolute depth replaces any change applied before it. A change of +1 followed by
            // a depth of 2 gives 2, while a depth of 2 followed by a change of +1 gives 3.
            TableDepthChange = 0;
            break;
        case DocSprmKind::skTableDepthChange:
            TableDepthChange =
                AddDepths(TableDepthChange, static_cast<std::int32_t>(DocU32(sprm.Operand, 0)));
            break;
        case DocSprmKind::skRowEnd:
            RowEnd = DocU8(sprm.Operand, 0) != 0;
            break;
        case DocSprmKind::skInnerCellEnd:
            InnerCellEnd = DocU8(sprm.Operand, 0) != 0;
            break;
        case DocSprmKind::skInnerRowEnd:
            InnerRowEnd = DocU8(sprm.Operand, 0) != 0;
            break;
        default:
            break;
    }
}

std::int32_t DocParagraphProperties::TableDepthOver(std::int32_t styleInTable,
                                                    std::int32_t styleDepth) const {
    // The paragraph's own mark wins over its style's mark. Unless one of them puts the paragraph
    // in a table, the depth is 0 whatever depth sprms were seen.
    const std::int32_t inTable = InTable != kDocUnset ? InTable : styleInTable;
    if (inTable != 1) return 0;
    // A table paragraph that gets no depth from itself or from its style is at depth 1, which
    // covers files that mark table paragraphs without a depth.
    const std::int32_t depth = TableDepth != kDocUnset   ? TableDepth
                               : styleDepth != kDocUnset ? styleDepth
                                                         : 1;
    // The accumulated change is added, and a negative result is raised to 0. For example, depth 1
    // with a change of -3 gives 0.
    return std::max(AddDepths(depth, TableDepthChange), 0);
}

void DocParagraphProperties::Apply(std::string_view grpprl, bool word6) {
    ApplyEachSprm(grpprl, word6, *this);
}

}  // namespace cardinex
