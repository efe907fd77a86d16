#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "source/docx/docx_elements.h"

namespace cardinex {

// The four fonts of a run: each character is shown in the one of its class.
enum FontSlot : std::uint8_t {
    fsAscii,     // U+0000 to U+007F
    fsHAnsi,     // other characters of no class below: Cyrillic, Greek, Latin with accents
    fsEastAsia,  // Chinese, Japanese and Korean characters
    fsCs,        // complex scripts, and every character of a right-to-left or complex run
    kFontSlotCount,
};

// The slot in which a character is shown; a run marked right-to-left or complex script
// (`complexRun`) shows all its characters in the complex-script font.
FontSlot FontSlotOf(char32_t character, bool complexRun);

// A theme font: the major (headings) or minor (body) font of the theme, in one of the theme's
// three script groups.
enum ThemeFont : std::int8_t {
    tfNone = -1,
    tfMajorLatin,
    tfMajorEastAsia,
    tfMajorComplexScript,
    tfMinorLatin,
    tfMinorEastAsia,
    tfMinorComplexScript,
    kThemeFontCount,
};

// One slot's font as one level of properties gives it: a theme font, a font name, or neither.
struct FontChoice {
    ThemeFont Theme = tfNone;
    std::string Name;

    bool IsSet() const { return Theme != tfNone || !Name.empty(); }
};

// The run properties that decide a character's font and whether it shows.
struct RunProperties {
    std::array<FontChoice, kFontSlotCount> Fonts;
    std::optional<bool> Hidden;
    bool ComplexScript = false;  // w:rtl or w:cs
    std::string Style;           // the character style
};

// The paragraph properties that the reader keeps: style and alignment.
struct ParagraphProperties {
    std::string Style;
    std::optional<std::int32_t> Alignment;
};

// The alignment for a w:jc value; a value of no alignment the object model knows is left.
std::int32_t AlignmentOfJustification(std::string_view value);

// Reads a child of w:rPr or w:pPr into the properties.
void ReadRunProperty(DocxElement element, const XmlAttributes& attributes,
                     RunProperties& properties);
void ReadParagraphProperty(DocxElement element, const XmlAttributes& attributes,
                           ParagraphProperties& properties);

// The w:val of an element in the WordprocessingML namespace, or "" when it has none.
std::string_view WordValue(const XmlAttributes& attributes, std::string_view name = "val");

// An on/off property (w:vanish, w:tblHeader ...) is on unless its w:val says otherwise.
bool ToggleValue(const XmlAttributes& attributes);

}  // namespace cardinex
