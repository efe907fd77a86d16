#include "source/doc/doc_properties.h"

#include "source/doc/doc_bytes.h"

namespace cardinex {

void DocCharacterProperties::Apply(const DocSprmRecord& sprm) {
    const std::string_view operand = sprm.Operand;
    switch (sprm.Kind) {
        case DocSprmKind::skCharacterStyle:
            Style = DocU16(operand, 0);
            break;
        case DocSprmKind::skHidden:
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
            Fonts.fill(DocU16(operand, 0));
            break;
        case DocSprmKind::skSymbol:
            SymbolFont = DocU16(operand, 0);
            SymbolCharacter = DocU16(operand, 2);
            break;
        case DocSprmKind::skSymbolByte:
            SymbolFont = DocU16(operand, 0);
            SymbolCharacter = DocU8(operand, 2);
            break;
        default:
            break;
    }
}

void DocCharacterProperties::Apply(std::string_view grpprl, bool word6) {
    DocSprmReader reader(grpprl, word6);
    DocSprmRecord sprm;
    while (reader.Next(sprm)) Apply(sprm);
}

void DocParagraphProperties::Apply(const DocSprmRecord& sprm) {
    switch (sprm.Kind) {
        case DocSprmKind::skParagraphStyle:
            Style = DocU16(sprm.Operand, 0);
            break;
        case DocSprmKind::skJustification:
            Justification = DocU8(sprm.Operand, 0);
            break;
        default:
            break;
    }
}

void DocParagraphProperties::Apply(std::string_view grpprl, bool word6) {
    DocSprmReader reader(grpprl, word6);
    DocSprmRecord sprm;
    while (reader.Next(sprm)) Apply(sprm);
}

}  // namespace cardinex
