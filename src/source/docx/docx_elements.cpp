#include "source/docx/docx_elements.h"

#include <algorithm>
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

// Sorted by namespace, then by name in byte order, so that a binary search finds an entry.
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
    {nsWordprocessing, "tblPrChange", deSkipped},
    {nsWordprocessing, "tcPrChange", deSkipped},
    {nsWordprocessing, "tr", deTableRow},
    {nsWordprocessing, "trPrChange", deSkipped},
    {nsWordprocessing, "txbxContent", deSkipped},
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

static_assert(std::is_sorted(std::begin(kElementNames), std::end(kElementNames),
                             [](const ElementName& a, const ElementName& b) {
                                 return Key(a) < Key(b);
                             }),
              "the element table must stay sorted");

}  // namespace

DocxElement FindDocxElement(XmlNamespace ns, std::string_view name) {
    const auto key = std::tuple(ns, name);
    const ElementName* found = std::lower_bound(
        std::begin(kElementNames), std::end(kElementNames), key,
        [](const ElementName& entry, const auto& wanted) { return Key(entry) < wanted; });
    return found != std::end(kElementNames) && Key(*found) == key ? found->Element : deUnknown;
}

}  // namespace cardinex
