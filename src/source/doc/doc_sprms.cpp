/*
 * Decodes groups of sprms (property modifiers) for both Word 97 and Word 6/95 files, and maps the
 * codes the reader acts on to a DocSprmKind. DocSprmReader::Next takes one sprm off the front of
 * its remaining bytes. A Word 97 sprm gets its operand size from the spra bits of its two-byte
 * code or from a size in front of the operand; a Word 6 sprm gets it from a 256-entry table built
 * at compile time. When a sprm is cut short, or a Word 6 code has no known size, Next returns
 * false and leaves the rest unread. DocSprmOfPrm builds a single sprm from a piece's Prm, using
 * the Word 6 numbering and the same table.
 */
#include "source/doc/doc_sprms.h"

#include <algorithm>
#include <array>

#include "source/doc/doc_bytes.h"

namespace cardinex {
namespace {

using enum DocSprmKind;

// Maps a Word 97 sprm code to its kind. The two justification codes share one kind, and any code
// not listed is skOther.
DocSprmKind KindOfWord97(std::uint16_t code) {
    switch (code) {
        case 0x4600:
            return skParagraphStyle;  // sprmPIstd
        case 0x2403:                  // sprmPJc80
        case 0x2461:
            return skJustification;  // sprmPJc
        case 0x4A30:
            return skCharacterStyle;  // sprmCIstd
        case 0x083C:
            return skHidden;  // sprmCFVanish
        case 0x4A4F:
            return skFontAscii;  // sprmCRgFtc0
        case 0x4A50:
            return skFontEastAsian;  // sprmCRgFtc1
        case 0x4A51:
            return skFontOther;  // sprmCRgFtc2
        case 0x4A5E:
            return skFontComplex;  // sprmCFtcBi
        case 0x6A09:
            return skSymbol;  // sprmCSymbol
        case 0x2416:
            return skInTable;  // sprmPFInTable
        case 0x2417:
            return skRowEnd;  // sprmPFTtp
        case 0x6649:
            return skTableDepth;  // sprmPItap
        case 0x664A:
            return skTableDepthChange;  // sprmPDtap
        case 0x244B:
            return skInnerCellEnd;  // sprmPFInnerTableCell
        case 0x244C:
            return skInnerRowEnd;  // sprmPFInnerTtp
        case 0xD608:
            return skTableDefinition;  // sprmTDefTable
        case 0x3404:
            return skTableHeader;  // sprmTTableHeader
        case 0x5624:
            return skTableMerge;  // sprmTMerge
        case 0x5625:
            return skTableSplit;  // sprmTSplit
        case 0xD62B:
            return skTableVerticalMerge;  // sprmTVertMerge
        default:
            return skOther;
    }
}

// Maps the Word 6 one-byte codes. No code here maps to the per-slot font, table depth, nested
// table or vertical merge kinds.
DocSprmKind KindOfWord6(std::uint8_t code) {
    switch (code) {
        case 2:
            return skParagraphStyle;
        case 5:
            return skJustification;
        case 24:
            return skInTable;
        case 25:
            return skRowEnd;
        case 74:
            return skSymbolByte;
        case 80:
            return skCharacterStyle;
        case 92:
            return skHidden;
        case 93:
            return skFontAll;
        case 97:
            return skLanguage;
        case 186:
            return skTableHeader;
        case 190:
            return skTableDefinitionWord6;
        case 197:
            return skTableMerge;
        case 198:
            return skTableSplit;
        default:
            return skOther;
    }
}

// Operand sizes of the Word 6 sprms: a size in bytes, kVariable when the operand's first byte
// gives the size of the rest, kVariable16 when its first two bytes do (table definitions),
// kUnknown for codes that Word 6 does not define.
constexpr std::int8_t kVariable = -1;
// kVariable16 marks the codes whose operand size takes two bytes.
constexpr std::int8_t kVariable16 = -2;
constexpr std::int8_t kUnknown = -3;

// Starts with every code unknown, then gives each group of codes its size. A code listed in more
// than one group keeps the size from the last set call.
constexpr std::array<std::int8_t, 256> Word6OperandSizes() {
    std::array<std::int8_t, 256> sizes{};
    for (auto& size : sizes) size = kUnknown;
    const auto set = [&sizes](std::initializer_list<int> codes, std::int8_t size) {
        for (const int code : codes) sizes[static_cast<std::size_t>(code)] = size;
    };
    set({0}, 0);
    set({3, 12, 15, 23, 52, 68, 74, 81, 82, 103, 105, 106, 108, 120, 133, 191}, kVariable);
    set({188, 190}, kVariable16);
    set({4,   5,   6,   7,   8,   9,   10,  11,  13,  14,  24,  25,  29,  37,
         44,  50,  51,  65,  66,  67,  71,  75,  85,  86,  87,  88,  89,  90,
         91,  92,  94,  98,  100, 102, 104, 117, 118, 119, 131, 132, 138, 139,
         142, 143, 146, 147, 150, 151, 152, 153, 158, 159, 162, 185, 186},
        1);
    set({2,   16,  17,  18,  19,  21,  22,  26,  27,  28,  30,  31,  32,  33,  34,  35,  36,  38,
         39,  40,  41,  42,  43,  45,  46,  47,  48,  49,  69,  72,  80,  93,  96,  97,  99,  101,
         107, 109, 110, 121, 122, 123, 124, 140, 141, 144, 145, 148, 149, 154, 155, 156, 157, 160,
         161, 164, 165, 166, 167, 168, 169, 170, 171, 182, 183, 184, 189, 195, 197, 198},
        2);
    set({73, 95, 136, 137}, 3);
    set({20, 70, 192, 194, 196, 200}, 4);
    set({193, 199}, 5);
    set({187}, 12);
    set({83}, 0);
    return sizes;
}

// Built once at compile time, so NextWord6 and DocSprmOfPrm only index into it.
constexpr std::array<std::int8_t, 256> kWord6OperandSizes = Word6OperandSizes();

}  // namespace

bool DocSprmReader::Next(DocSprmRecord& sprm) {
    return word6_ ? NextWord6(sprm) : NextWord97(sprm);
}

bool DocSprmReader::NextWord97(DocSprmRecord& sprm) {
    // A code needs two bytes, so fewer bytes end the walk.
    if (rest_.size() < 2) return false;
    const std::uint16_t code = DocU16(rest_, 0);
    std::size_t at = 2;
    std::size_t size = 0;
    std::size_t operandAt = 0;  // where the operand starts within the `size` bytes
    // The top three bits of the code (spra) give the operand size. For example, 0x4600 >> 13 = 2
    // gives 2 bytes, 0x2416 >> 13 = 1 gives one byte, and 0x6649 >> 13 = 3 gives four bytes.
    switch (code >> 13) {       // spra
        case 0:
        case 1:
            size = 1;
            break;
        case 2:
        case 4:
        case 5:
            size = 2;
            break;
        case 3:
            size = 4;
            break;
        case 7:
            size = 3;
            break;
        default:  // 6: variable
            // These codes carry a 16-bit size, and one is added to it. operandAt then skips the
            // two size bytes. For example, a stored 9 makes size 10: two size bytes and an 8-byte
            // operand, 12 bytes in all with the code.
            if (code == 0xD608 || code == 0xD606) {
                // sprmTDefTable: a 16-bit size that counts itself less one byte
                if (rest_.size() < at + 2) return false;
                size = DocU16(rest_, at) + 1;
                operandAt = std::min<std::size_t>(2, size);
            } else if (code == 0xC615 && DocU8(rest_, at) == 255) {
                // sprmPChgTabs with a size too large for its byte: the tabs count themselves
                const std::size_t deleted = DocU8(rest_, at + 1);
                // The size counts the length byte, the deleted count, 4 bytes per deleted tab,
                // then the added count and 3 bytes per added tab. For example, 2 deleted and 1
                // added give 1+1+8+1+3 = 14. Since at is not advanced, the 255 byte stays at the
                // front of the operand.
                const std::size_t added = DocU8(rest_, at + 2 + deleted * 4);
                size = 1 + 1 + deleted * 4 + 1 + added * 3;
            } else {
                // Any other variable sprm has a one-byte size, which is skipped before the
                // operand.
                size = DocU8(rest_, at);
                ++at;
            }
            break;
    }
    // The first test guards the subtraction. A sprm that runs past the group ends the walk without
    // consuming anything.
    if (rest_.size() < at || rest_.size() - at < size) return false;
    sprm.Kind = KindOfWord97(code);
    sprm.Operand = rest_.substr(at + operandAt, size - operandAt);
    // Consumes the code, any size bytes and the operand, so the next call starts at the next sprm.
    rest_.remove_prefix(at + size);
    return true;
}

bool DocSprmReader::NextWord6(DocSprmRecord& sprm) {
    if (rest_.empty()) return false;
    const auto code = static_cast<std::uint8_t>(rest_[0]);
    const std::int8_t known = kWord6OperandSizes[code];
    std::size_t at = 1;
    std::size_t size = 0;
    // Without a known size, the next sprm's start cannot be found, so the walk ends here.
    if (known == kUnknown) return false;
    if (known == kVariable) {
        size = DocU8(rest_, at);
        ++at;
    } else if (known == kVariable16) {
        // Here the two-byte size counts only the operand bytes after it, unlike the Word 97 table
        // definition size.
        size = DocU16(rest_, at);
        at += 2;
    } else {
        size = static_cast<std::size_t>(known);
    }
    if (rest_.size() < at || rest_.size() - at < size) return false;
    sprm.Kind = KindOfWord6(code);
    sprm.Operand = rest_.substr(at, size);
    rest_.remove_prefix(at + size);
    return true;
}

DocSprmRecord DocSprmOfPrm(std::uint16_t prm, char operandStorage[1]) {
    // Bits 1 to 7 of the Prm hold the sprm code and bits 8 to 15 the operand; bit 0 is not used
    // here. For example, 0x0A30 gives code 0x18 = 24 (in table) with operand 0x0A.
    const auto code = static_cast<std::uint8_t>((prm >> 1) & 0x7F);
    // The operand byte is written into the caller's storage, which must outlive the returned view.
    operandStorage[0] = static_cast<char>(prm >> 8);
    DocSprmRecord sprm;
    sprm.Kind = KindOfWord6(code);
    // Only kinds whose Word 6 operand is a single byte can come from a Prm. Others, such as
    // paragraph style code 2 with its 2-byte operand, become skOther.
    if (kWord6OperandSizes[code] != 1) sprm.Kind = skOther;
    sprm.Operand = std::string_view(operandStorage, 1);
    return sprm;
}

}  // namespace cardinex
