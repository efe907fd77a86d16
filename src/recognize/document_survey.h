#pragma once

#include <cstdint>
#include <string>

#include "source/paragraph_source.h"

namespace cardinex {

// What the current profile learns from a first look over the whole document.
struct DocumentSurvey {
    std::int32_t BodyEnd = 0;   // the last paragraph to read: the signature block follows it
    std::int32_t CoverEnd = 0;  // the last paragraph of a legal database's cover page; 0: none
    std::string BodyFont;       // the font that carries the most text: the body text's
    std::string ClosingNumber;  // the act's number as the signature block gives it: "№ 63-ФЗ"
};

// Looks for the cover page among the first paragraphs, the signature block at the end and the
// number in it, and counts the fonts of the paragraphs in between.
DocumentSurvey SurveyDocument(ParagraphSource& source);

}  // namespace cardinex
