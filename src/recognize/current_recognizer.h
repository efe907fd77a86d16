#pragma once

#include <string>
#include <string_view>

#include "recognize/content_builder.h"
#include "recognize/document_survey.h"
#include "recognize/quoted_insertion.h"
#include "recognize/structure_recognizer.h"
#include "recognize/title_page_reader.h"
#include "recognize/unit_heading.h"

namespace cardinex {

// The current profile, for the layouts of today's legal databases and portals. A cover page
// stays in the title page's lines and gives neither number nor title; the title page gives
// the act's number and name (TitlePageReader). A heading is any paragraph that begins with a
// unit word and its number, in whatever font and wherever it stands, unless it lies in text
// that an amending law quotes into another act. The lines after a heading belong to it while
// they are amendment notes or look like the heading (centred, in capitals or in its own font);
// an empty paragraph or the first other line ends its head block. Only a signature block at
// the very end is left unread.
class CurrentRecognizer : public StructureRecognizer {
public:
    CurrentRecognizer(LawContent& content, StatusSink& sink, DocumentSurvey survey);

    void Take(SourceParagraph paragraph) override;

private:
    enum class Phase {
        phTitlePage,  // the title item
        phHeadBlock,  // a unit's heading and the lines that still belong to it
        phUnitBody,   // a unit's body
    };

    void StartUnit(const UnitHeading& heading, const SourceParagraph& paragraph,
                   std::string_view text);
    void TakeHeadParagraph(const SourceParagraph& paragraph, std::string text, bool quoted);
    bool BelongsToHead(const SourceParagraph& paragraph, std::string_view text) const;
    void EndHead();

    ContentBuilder builder_;
    TitlePageReader titlePage_;
    QuotedInsertion quoted_;
    DocumentSurvey survey_;
    Phase phase_ = Phase::phTitlePage;
    std::int32_t index_ = 0;  // of the paragraph being read
    std::string headFont_;    // the font of the current unit's heading
    bool headCentred_ = false;
};

}  // namespace cardinex
