/*
 * Walks backwards through 1-based paragraph indices from Count to find where reading stops.
 */
#include "recognize/body_end.h"

#include "core/text.h"

namespace cardinex {
namespace {

bool IsEmptyParagraph(ParagraphSource& source, std::int32_t index) {
    return Trim(source.Paragraph(index).Text).empty();
}

}  // namespace

std::int32_t FindBodyEnd(ParagraphSource& source) {
    std::int32_t n = source.Count();
    while (n > 1 && IsEmptyParagraph(source, n)) --n;
    while (n > 1 && !IsEmptyParagraph(source, n)) --n;
    return n;
}

}  // namespace cardinex
