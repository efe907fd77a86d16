#include "recognize/document_survey.h"

#include <algorithm>
#include <unordered_map>

#include "core/text.h"
#include "recognize/cover_page.h"
#include "recognize/signature_block.h"

namespace cardinex {
namespace {

// A cover page is the first thing in a document; its last line is never further down.
constexpr std::int32_t kCoverParagraphs = 20;

std::int32_t CoverEnd(ParagraphSource& source, std::int32_t bodyEnd) {
    std::int32_t end = 0;
    for (std::int32_t i = 1; i <= std::min(kCoverParagraphs, bodyEnd); ++i) {
        if (IsCoverText(source.Paragraph(i).Text)) end = i;
    }
    return end;
}

}  // namespace

DocumentSurvey SurveyDocument(ParagraphSource& source) {
    DocumentSurvey survey;
    survey.bodyEnd = SignatureBlockStart(source) - 1;
    survey.coverEnd = CoverEnd(source, survey.bodyEnd);
    std::unordered_map<std::string, std::int32_t> fontCounts;
    std::int32_t mostUsed = 0;
    for (std::int32_t i = survey.coverEnd + 1; i <= survey.bodyEnd; ++i) {
        const TParagraph& paragraph = source.Paragraph(i);
        if (Trim(paragraph.Text).empty()) continue;
        const std::int32_t count = ++fontCounts[paragraph.FontName];
        if (count > mostUsed) {
            mostUsed = count;
            survey.bodyFont = paragraph.FontName;
        }
    }
    return survey;
}

}  // namespace cardinex
