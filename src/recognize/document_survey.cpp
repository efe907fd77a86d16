#include "recognize/document_survey.h"

#include <algorithm>
#include <unordered_map>

#include "core/text.h"
#include "recognize/cover_page.h"
#include "recognize/law_number_line.h"
#include "recognize/signature_block.h"
#include "recognize/text_shape.h"

namespace cardinex {
namespace {

// A cover page is the first thing in a document, a few short paragraphs.
constexpr std::int32_t kCoverParagraphs = 20;
constexpr std::size_t kMaxCoverParagraphBytes = 2048;

std::int32_t CoverEnd(ParagraphSource& source, std::int32_t bodyEnd) {
    std::int32_t end = 0;
    for (std::int32_t i = 1; i <= std::min(kCoverParagraphs, bodyEnd); ++i) {
        const std::string& text = source.Paragraph(i).Text;
        if (text.size() <= kMaxCoverParagraphBytes && IsCoverText(text)) end = i;
    }
    return end;
}

// The first number line of the signature block: "Москва, Кремль / 13 июня 1996 года / № 63-ФЗ".
std::string ClosingNumber(ParagraphSource& source, std::int32_t bodyEnd) {
    for (std::int32_t i = bodyEnd + 1; i <= source.Count(); ++i) {
        std::string number;
        ForEachLine(source.Paragraph(i).Text, [&](std::string_view line) {
            if (number.empty()) {
                if (const auto found = LawNumberOfLine(line)) number = *found;
            }
        });
        if (!number.empty()) return number;
    }
    return {};
}

}  // namespace

DocumentSurvey SurveyDocument(ParagraphSource& source) {
    DocumentSurvey survey;
    survey.BodyEnd = SignatureBlockStart(source) - 1;
    survey.CoverEnd = CoverEnd(source, survey.BodyEnd);
    survey.ClosingNumber = ClosingNumber(source, survey.BodyEnd);
    // Fonts are weighed by the text they carry: headings are many but short.
    std::unordered_map<std::string, std::size_t> textPerFont;
    std::size_t most = 0;
    for (std::int32_t i = survey.CoverEnd + 1; i <= survey.BodyEnd; ++i) {
        const SourceParagraph& paragraph = source.Paragraph(i);
        const std::size_t size = Trim(paragraph.Text).size();
        if (size == 0) continue;
        const std::size_t total = textPerFont[paragraph.FontName] += size;
        if (total > most) {
            most = total;
            survey.BodyFont = paragraph.FontName;
        }
    }
    return survey;
}

}  // namespace cardinex
