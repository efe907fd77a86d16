#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "recognize/attached_document.h"
#include "recognize/content_builder.h"
#include "recognize/document_survey.h"
#include "recognize/quoted_insertion.h"
#include "recognize/structure_recognizer.h"
#include "recognize/title_page_reader.h"
#include "recognize/unit_heading.h"

namespace cardinex {

// The current profile, for the layouts of today's legal databases and portals. A cover page
// stays in the title page's lines and gives neither number nor title; the title page is the
// act's heading block (TitlePageReader), which gives its number and name. The act's own text
// before its first heading is a unit of its own. A heading is any paragraph that begins with a
// unit word and its number, in whatever font and wherever it stands, or a by-law's
// roman-numbered section set as a heading, unless it lies in text that an amending law quotes
// into another act. The lines after a heading belong to it while they are amendment notes or
// look like the heading (centred, in capitals or in its own font); an empty paragraph or the
// first other line ends its head block. The documents that a by-law approves and its
// appendices open units of their own (AttachedDocumentHead). Only a signature block at the
// very end is left unread; where the heading block gives no number, that block's number is
// the act's.
class CurrentRecognizer : public StructureRecognizer {
public:
    CurrentRecognizer(LawContent& content, StatusSink& sink, DocumentSurvey survey);

    void Take(SourceParagraph paragraph) override;
    void Finish() override;

private:
    enum class Phase {
        phTitlePage,     // the title item
        phHeadBlock,     // a unit's heading and the lines that still belong to it
        phUnitBody,      // a unit's body
        phAttachedHead,  // the head of an approved document or an appendix
    };

    bool TakeOpening(const SourceParagraph& paragraph, const std::string& text);
    void TakeTitleParagraph(const SourceParagraph& paragraph, std::string text);
    void StartUnit(const UnitHeading& heading, const SourceParagraph& paragraph,
                   std::string_view text);
    void StartAttached(AttachedDocumentHead head, const SourceParagraph& paragraph,
                       std::string_view text);
    void TakeHeadParagraph(const SourceParagraph& paragraph, std::string text, bool quoted);
    bool BelongsToHead(const SourceParagraph& paragraph, std::string_view text) const;
    void AddHeadLine(std::string_view line);
    bool IsSetAsHeading(const SourceParagraph& paragraph, std::string_view caption) const;
    void EndOpenHead();
    void EndAttachedHead();
    void EndHead();

    ContentBuilder builder_;
    TitlePageReader titlePage_;
    QuotedInsertion quoted_;
    DocumentSurvey survey_;
    std::optional<AttachedDocumentHead> attached_;
    Phase phase_ = Phase::phTitlePage;
    std::int32_t index_ = 0;  // of the paragraph being read
    int approvedCount_ = 0;
    std::string headFont_;  // the font of the current unit's heading
    bool headCentred_ = false;
};

// The document's body ends before its signature block (SurveyDocument).
Recognition StartCurrentRecognition(ParagraphSource& source, LawContent& content, StatusSink& sink);

}  // namespace cardinex
