#include "source/docx/docx_elements.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <tuple>

namespace cardinex {
namespace {

using enum DocxElement;
using enum XmlNamespace;

struct ElementName {
    XmlNamespace Namespace;
    std::string_view Name;
    DocxElement Element;
};

// Sorted by namespace, then by name in byte order, so that an entry is easy to find and none
// is listed twice.
constexpr ElementName kElementNames[] = {
    {nsWordprocessing, "altChunk", deSkipped},
    {nsWordprocessing, "annotationRef", deSkipped},
    {nsWordprocessing, "basedOn", deBasedOn},
    {nsWordprocessing, "br", deBreak},
    {nsWordprocessing, "commentReference", deSkipped},
    {nsWordprocessing, "continuationSeparator", deSkipped},
    {nsWordprocessing, "cr", deCarriageReturn},
    {nsWordprocessing, "cs", deComplexScript},
    {nsWordprocessing, "delInstrText", deSkipped},
    {nsWordprocessing, "delText", deDeletedText},
    {nsWordprocessing, "document", deDocument},
    {nsWordprocessing, "drawing", deSkipped},
    {nsWordprocessing, "endnoteRef", deSkipped},
    {nsWordprocessing, "endnoteReference", deSkipped},
    {nsWordprocessing, "fldChar", deFieldChar},
    {nsWordprocessing, "footnoteRef", deSkipped},
    {nsWordprocessing, "footnoteReference", deSkipped},
    {nsWordprocessing, "gridBefore", deGridBefore},
    {nsWordprocessing, "gridSpan", deGridSpan},
    {nsWordprocessing, "hMerge", deHorizontalMerge},
    {nsWordprocessing, "instrText", deSkipped},
    {nsWordprocessing, "jc", deJustification},
    {nsWordprocessing, "noBreakHyphen", deNoBreakHyphen},
    {nsWordprocessing, "object", deSkipped},
    {nsWordprocessing, "p", deParagraph},
    {nsWordprocessing, "pPr", deParagraphProperties},
    {nsWordprocessing, "pPrChange", deSkipped},
    {nsWordprocessing, "pPrDefault", deParagraphPropertiesDefault},
    {nsWordprocessing, "pStyle", deParagraphStyle},
    {nsWordprocessing, "pict", deSkipped},
    {nsWordprocessing, "ptab", dePositionalTab},
    {nsWordprocessing, "r", deRun},
    {nsWordprocessing, "rFonts", deRunFonts},
    {nsWordprocessing, "rPr", deRunProperties},
    {nsWordprocessing, "rPrChange", deSkipped},
    {nsWordprocessing, "rPrDefault", deRunPropertiesDefault},
    {nsWordprocessing, "rStyle", deRunStyle},
    {nsWordprocessing, "rt", deSkipped},  // phonetic guide text, shown above its base
    {nsWordprocessing, "rtl", deRightToLeft},
    {nsWordprocessing, "sdtEndPr", deSkipped},
    {nsWordprocessing, "sdtPr", deSkipped},
    {nsWordprocessing, "sectPr", deSkipped},
    {nsWordprocessing, "separator", deSkipped},
    {nsWordprocessing, "softHyphen", deSoftHyphen},
    {nsWordprocessing, "style", deStyle},
    {nsWordprocessing, "subDoc", deSkipped},
    {nsWordprocessing, "sym", deSymbol},
    {nsWordprocessing, "t", deText},
    {nsWordprocessing, "tab", deTab},
    {nsWordprocessing, "tbl", deTable},
    {nsWordprocessing, "tblHeader", deTableHeader},
    {nsWordprocessing, "tblPrChange", deSkipped},
    {nsWordprocessing, "tc", deTableCell},
    {nsWordprocessing, "tcPrChange", deSkipped},
    {nsWordprocessing, "tr", deTableRow},
    {nsWordprocessing, "trPrChange", deSkipped},
    {nsWordprocessing, "txbxContent", deSkipped},
    {nsWordprocessing, "vMerge", deVerticalMerge},
    {nsWordprocessing, "vanish", deVanish},
    {nsMarkupCompatibility, "AlternateContent", deAlternateContent},
    {nsMarkupCompatibility, "Choice", deChoice},
    {nsMarkupCompatibility, "Fallback", deFallback},
    {nsMath, "oMath", deSkipped},
    {nsMath, "oMathPara", deSkipped},
    {nsDrawing, "cs", deComplexScriptFont},
    {nsDrawing, "ea", deEastAsianFont},
    {nsDrawing, "latin", deLatinFont},
    {nsDrawing, "majorFont", deMajorFont},
    {nsDrawing, "minorFont", deMinorFont},
};

constexpr auto Key(const ElementName& entry) { return std::tuple(entry.Namespace, entry.Name); }

static_assert(std::adjacent_find(std::begin(kElementNames), std::end(kElementNames),
                                 [](const ElementName& a, const ElementName& b) {
                                     return Key(a) >= Key(b);
                                 }) == std::end(kElementNames),
              "the element table must stay sorted, each name once");

// Every start tag of a part is looked up here, so the table is reached through a hash index
// built at compile time: one short hash and, nearly always, one comparison per name, where a
// binary search compares strings six times. Open addressing with linear probing; the index is
// kept at most a quarter full, so that an unknown name, the most frequent case, mostly meets an
// empty slot at once.
constexpr std::size_t kIndexSize = 512;
static_assert(std::size(kElementNames) * 4 <= kIndexSize, "the element index is too full");
static_assert(std::size(kElementNames) < 255, "an index slot holds an entry number in a byte");

constexpr std::size_t SlotOf(XmlNamespace ns, std::string_view name) {
    std::uint32_t hash = 2166136261u ^ static_cast<std::uint32_t>(ns);  // FNV-1a
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash & (kIndexSize - 1);
}

// Slot to entry number plus one; 0 is an empty slot.
constexpr std::array<std::uint8_t, kIndexSize> kElementIndex = [] {
    std::array<std::uint8_t, kIndexSize> index{};
    for (std::size_t entry = 0; entry < std::size(kElementNames); ++entry) {
        std::size_t slot = SlotOf(kElementNames[entry].Namespace, kElementNames[entry].Name);
        while (index[slot] != 0) slot = (slot + 1) & (kIndexSize - 1);
        index[slot] = static_cast<std::uint8_t>(entry + 1);
    }
    return index;
}();

}  // namespace

DocxElement FindDocxElement(XmlNamespace ns, std::string_view name) {
    for (std::size_t slot = SlotOf(ns, name);; slot = (slot + 1) & (kIndexSize - 1)) {
        const std::uint8_t entry = kElementIndex[slot];
        if (entry == 0) return deUnknown;
        const ElementName& candidate = kElementNames[entry - 1];
        if (candidate.Namespace == ns && candidate.Name == name) return candidate.Element;
    }
}

}  // namespace cardinex
