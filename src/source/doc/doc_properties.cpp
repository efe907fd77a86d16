#include "source/doc/doc_properties.h"

#include "source/doc/doc_bytes.h"

namespace cardinex {

void TDocCharacterProperties::Apply(const TDocSprm& sprm) {
    const std::string_view operand = sprm.Operand;
    switch (sprm.Kind) {
        case TDocSprmKind::skCharacterStyle:
            Style = DocU16(operand, 0);
            break;
        case TDocSprmKind::skHidden:
            Hidden = DocU8(operand, 0);
            break;
        case TDocSprmKind::skLanguage:
            Language = DocU16(operand, 0);
            break;
        case TDocSprmKind::skFontAscii:
            Fonts[fsAscii] = DocU16(operand, 0);
            break;
        case TDocSprmKind::skFontEastAsian:
            Fonts[fsEastAsian] = DocU16(operand, 0);
            break;
        case TDocSprmKind::skFontOther:
            Fonts[fsOther] = DocU16(operand, 0);
            break;
        case TDocSprmKind::skFontComplex:
            Fonts[fsComplex] = DocU16(operand, 0);
            break;
        case TDocSprmKind::skFontAll:
            Fonts.fill(DocU16(operand, 0));
            break;
        case TDocSprmKind::skSymbol:
            SymbolFont = DocU16(operand, 0);
            SymbolCharacter = DocU16(operand, 2);
            break;
        case TDocSprmKind::skSymbolByte:
            SymbolFont = DocU16(operand, 0);
            SymbolCharacter = DocU8(operand, 2);
            break;
        default:
            break;
    }
}

void TDocCharacterProperties::Apply(std::string_view grpprl, bool word6) {
    DocSprmReader reader(grpprl, word6);
    TDocSprm sprm;
    while (reader.Next(sprm)) Apply(sprm);
}

void TDocParagraphProperties::Apply(const TDocSprm& sprm) {
    switch (sprm.Kind) {
        case TDocSprmKind::skParagraphStyle:
            Style = DocU16(sprm.Operand, 0);
            break;
        case TDocSprmKind::skJustification:
            Justification = DocU8(sprm.Operand, 0);
            break;
        default:
            break;
    }
}

void TDocParagraphProperties::Apply(std::string_view grpprl, bool word6) {
    DocSprmReader reader(grpprl, word6);
    TDocSprm sprm;
    while (reader.Next(sprm)) Apply(sprm);
}

}  // namespace cardinex
