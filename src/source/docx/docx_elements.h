#pragma once

#include <cstdint>
#include <string_view>

#include "source/docx/docx_xml_parser.h"

namespace cardinex {

// The elements the DOCX reader acts upon, in the document, style and theme parts; every other
// one is deUnknown, a wrapper whose content is read as if it stood in its place.
enum class DocxElement : std::uint8_t {
    deUnknown,
    // content left out of the main text with everything inside it
    deSkipped,
    // block and run structure
    deDocument,
    deParagraph,
    deRun,
    deTable,
    deTableRow,
    deTableCell,
    // run content
    deText,
    deDeletedText,
    deTab,
    dePositionalTab,
    deBreak,
    deCarriageReturn,
    deNoBreakHyphen,
    deSoftHyphen,
    deSymbol,
    deFieldChar,
    // properties
    deParagraphProperties,
    deRunProperties,
    deJustification,
    deParagraphStyle,
    deRunStyle,
    deRunFonts,
    deVanish,
    deRightToLeft,
    deComplexScript,
    deTableHeader,
    deGridBefore,
    deGridSpan,
    deVerticalMerge,
    deHorizontalMerge,
    // markup compatibility
    deAlternateContent,
    deChoice,
    deFallback,
    // style part
    deStyle,
    deBasedOn,
    deRunPropertiesDefault,
    deParagraphPropertiesDefault,
    // theme part
    deMajorFont,
    deMinorFont,
    deLatinFont,
    deEastAsianFont,
    deComplexScriptFont,
};

// The element of that namespace and local name.
DocxElement FindDocxElement(XmlNamespace ns, std::string_view name);

}  // namespace cardinex
