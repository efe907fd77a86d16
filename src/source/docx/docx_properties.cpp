/*
 * Turns run and paragraph properties into the reader's terms: the font slot of a character, the
 * alignment of a w:jc value, on/off values, and the fonts, hiding, complex-script flag and styles
 * given by the children of w:rPr and w:pPr. Every lookup is a linear scan of a small constant
 * table of names or code-point ranges, and a name missing from a table gives a default (tfNone,
 * alLeft). The two Read functions fill a properties struct one child element at a time, so a later
 * element of a kind overwrites an earlier one, except the complex-script flag, which only turns
 * on.
 */
#include "source/docx/docx_properties.h"

#include <algorithm>
#include <iterator>

#include "source/paragraph_source.h"

namespace cardinex {
namespace {

// Both ends are inclusive.
struct CharacterRange {
    char32_t First;
    char32_t Last;
};

// Scripts that the office suite shows in the complex-script font: Hebrew to Sinhala, Thai,
// Lao, Tibetan, Khmer, and the Hebrew and Arabic presentation forms.
constexpr CharacterRange kComplexScriptRanges[] = {
    {0x0590, 0x0DFF}, {0x0E00, 0x0FFF}, {0x1780, 0x17FF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFE},
};

// Han, kana, Hangul and their punctuation, full-width forms and the supplementary ideographs.
constexpr CharacterRange kEastAsianRanges[] = {
    {0x1100, 0x11FF}, {0x2E80, 0x9FFF}, {0xA960, 0xA97F}, {0xAC00, 0xD7FF},
    {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x2FFFF},
};

template <std::size_t N>
bool InRanges(char32_t character, const CharacterRange (&ranges)[N]) {
    return std::any_of(std::begin(ranges), std::end(ranges), [character](CharacterRange range) {
        return character >= range.First && character <= range.Last;
    });
}

struct ThemeName {
    std::string_view Name;
    ThemeFont Font;
};

// The ascii and hAnsi theme names both give the Latin font of their group, and bidi gives its
// complex-script font.
constexpr ThemeName kThemeNames[] = {
    {"majorAscii", tfMajorLatin},       {"majorHAnsi", tfMajorLatin},
    {"majorEastAsia", tfMajorEastAsia}, {"majorBidi", tfMajorComplexScript},
    {"minorAscii", tfMinorLatin},       {"minorHAnsi", tfMinorLatin},
    {"minorEastAsia", tfMinorEastAsia}, {"minorBidi", tfMinorComplexScript},
};

// An empty or unknown name gives tfNone, so a FontChoice is then set only by its plain name.
ThemeFont ThemeFontNamed(std::string_view name) {
    for (const ThemeName& entry : kThemeNames) {
        if (entry.Name == name) return entry.Font;
    }
    return tfNone;
}

struct JustificationValue {
    std::string_view Value;
    std::int32_t Alignment;
};

// start and end map to left and right whatever the paragraph's direction.
constexpr JustificationValue kJustifications[] = {
    {"both", alJustify},
    {"center", alCenter},
    {"distribute", alDistribute},
    {"end", alRight},
    {"highKashida", alJustifyHigh},
    {"left", alLeft},
    {"lowKashida", alJustifyLow},
    {"mediumKashida", alJustifyMedium},
    {"right", alRight},
    {"start", alLeft},
    {"thaiDistribute", alThaiJustify},
};

// The attribute names of w:rFonts for each slot: the plain name and the theme font.
struct SlotAttributes {
    std::string_view Name;
    std::string_view Theme;
};

// Indexed by FontSlot, so the order must stay ascii, hAnsi, eastAsia, cs.
constexpr SlotAttributes kSlotAttributes[kFontSlotCount] = {
    {"ascii", "asciiTheme"},
    {"hAnsi", "hAnsiTheme"},
    {"eastAsia", "eastAsiaTheme"},
    {"cs", "cstheme"},
};

}  // namespace

// The checks run in order: U+0041 gives fsAscii, U+0416 (below 0x0590) gives fsHAnsi without
// reaching the tables, U+05D0 gives fsCs and U+4E2D gives fsEastAsia. In a complex run every
// character gives fsCs.
FontSlot FontSlotOf(char32_t character, bool complexRun) {
    if (complexRun) return fsCs;
    if (character < 0x80) return fsAscii;
    if (character < 0x0590) return fsHAnsi;
    if (InRanges(character, kComplexScriptRanges)) return fsCs;
    if (InRanges(character, kEastAsianRanges)) return fsEastAsia;
    return fsHAnsi;
}

std::int32_t AlignmentOfJustification(std::string_view value) {
    for (const JustificationValue& entry : kJustifications) {
        if (entry.Value == value) return entry.Alignment;
    }
    return alLeft;
}

// With no w:val the value is "", which is none of the off words, so a bare element means on, as
// does any other text.
bool ToggleValue(const XmlAttributes& attributes) {
    const std::string_view value = WordValue(attributes);
    return !(value == "0" || value == "false" || value == "off");
}

// The view points into the attributes' storage, so callers copy it before those are gone.
std::string_view WordValue(const XmlAttributes& attributes, std::string_view name) {
    const char* value = attributes.Find(XmlNamespace::nsWordprocessing, name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

void ReadRunProperty(DocxElement element, const XmlAttributes& attributes,
                     RunProperties& properties) {
    switch (element) {
        // Every slot is reassigned, so a slot this w:rFonts does not name loses any font an
        // earlier one gave it.
        case DocxElement::deRunFonts:
            for (int slot = 0; slot < kFontSlotCount; ++slot) {
                FontChoice& choice = properties.Fonts[static_cast<std::size_t>(slot)];
                const SlotAttributes& names = kSlotAttributes[slot];
                choice.Theme = ThemeFontNamed(WordValue(attributes, names.Theme));
                choice.Name = WordValue(attributes, names.Name);
            }
            break;
        case DocxElement::deVanish:
            properties.Hidden = ToggleValue(attributes);
            break;
        case DocxElement::deRightToLeft:
        case DocxElement::deComplexScript:
            // Either w:rtl or w:cs turns the flag on; a later off value never clears it.
            properties.ComplexScript = properties.ComplexScript || ToggleValue(attributes);
            break;
        case DocxElement::deRunStyle:
            properties.Style = WordValue(attributes);
            break;
        default:
            break;
    }
}

void ReadParagraphProperty(DocxElement element, const XmlAttributes& attributes,
                           ParagraphProperties& properties) {
    switch (element) {
        case DocxElement::deJustification:
            properties.Alignment = AlignmentOfJustification(WordValue(attributes));
            break;
        case DocxElement::deParagraphStyle:
            properties.Style = WordValue(attributes);
            break;
        default:
            break;
    }
}

}  // namespace cardinex
