#include "recognize/current_recognizer.h"

#include "core/content_item.h"
#include "core/text.h"
#include "recognize/attached_parent.h"
#include "recognize/text_shape.h"

namespace cardinex {
namespace {

// The number of the act's own text before its first heading, and the stem of an approved
// document's: no unit number holds Latin small letters, so their identifiers and section
// files never meet a unit's.
constexpr std::string_view kTextNumber = "text";
constexpr std::string_view kApprovedNumber = "approved";
// The heading line of the act's text where its heading block names no kind of act.
constexpr std::string_view kPlainTextCaption = "Текст";

// An article's first paragraph run on in its heading ("Статья 1. Выезд из Российской Федерации
// ... регулируются Конституцией ..."): a caption this long is a sentence of text, and no
// caption is longer.
constexpr std::size_t kLongestSentenceCaption = 200;
constexpr std::size_t kLongestCaption = 400;

bool IsRunOnText(std::string_view caption) {
    const std::size_t length = CodePointCount(caption);
    const bool sentence =
        !caption.empty() && std::string_view(".;:").find(caption.back()) != std::string_view::npos;
    return length > kLongestCaption || (sentence && length > kLongestSentenceCaption);
}

}  // namespace

CurrentRecognizer::CurrentRecognizer(LawContent& content, StatusSink& sink, DocumentSurvey survey)
    : builder_(content, sink), titlePage_(builder_), survey_(std::move(survey)) {
    // The heading block's number, where it has one, takes the place of this one.
    if (!survey_.ClosingNumber.empty()) builder_.SetLawNumber(survey_.ClosingNumber);
}

void CurrentRecognizer::Take(SourceParagraph paragraph) {
    ++index_;
    std::string text = Trimmed(std::move(paragraph.Text));
    if (index_ <= survey_.CoverEnd) {
        // A cover page's lines stay on the title page and are read no further.
        builder_.AddTitleLine(std::move(text), paragraph.Place);
        return;
    }
    const bool quoted = !text.empty() && quoted_.Take(text);
    if (!quoted && TakeOpening(paragraph, text)) return;
    switch (phase_) {
        case Phase::phTitlePage:
            TakeTitleParagraph(paragraph, std::move(text));
            break;
        case Phase::phHeadBlock:
            TakeHeadParagraph(paragraph, std::move(text), quoted);
            break;
        case Phase::phAttachedHead:
            if (attached_->Take(text, paragraph.Alignment)) break;
            if (attached_->Refused()) {
                // The mark and this paragraph are text of the unit they stand in.
                for (const std::string& line : attached_->StampLines()) builder_.AddBodyLine(line);
                attached_.reset();
                phase_ = Phase::phUnitBody;
            } else {
                EndAttachedHead();
            }
            builder_.AddBodyLine(std::move(text), paragraph.Place);
            break;
        case Phase::phUnitBody:
            builder_.AddBodyLine(std::move(text), paragraph.Place);
            break;
    }
}

// A paragraph that opens a unit: a heading, or the head of an approved document or an
// appendix after the act's heading block (within the block, they name the act itself).
bool CurrentRecognizer::TakeOpening(const SourceParagraph& paragraph, const std::string& text) {
    const std::string_view first = FirstLine(text);
    if (const auto heading = ParseUnitHeading(first)) {
        StartUnit(*heading, paragraph, text);
        return true;
    }
    if (const auto heading = ParseRomanSectionHeading(first)) {
        if (!IsSetAsHeading(paragraph, heading->Caption)) return false;
        StartUnit(*heading, paragraph, text);
        return true;
    }
    if (phase_ == Phase::phTitlePage) return false;
    if (auto head = AttachedDocumentHead::OpenedBy(first)) {
        StartAttached(std::move(*head), paragraph, text);
        return true;
    }
    return false;
}

// The heading block's paragraphs stay on the title page; the first paragraph of text after it
// opens the unit of the act's own text.
void CurrentRecognizer::TakeTitleParagraph(const SourceParagraph& paragraph, std::string text) {
    if (text.empty()) {
        titlePage_.TakeEmpty();
    } else {
        ForEachLine(text,
                    [&](std::string_view line) { titlePage_.Take(line, paragraph.Alignment); });
    }
    if (!titlePage_.BlockOver()) {
        builder_.AddTitleLine(std::move(text), paragraph.Place);
        return;
    }
    titlePage_.End();
    const std::string_view kind = titlePage_.ActKind();
    builder_.AddUnitUnder(-1, kliText, kTextNumber, kind.empty() ? kPlainTextCaption : kind, false);
    EndHead();
    builder_.AddBodyLine(std::move(text), paragraph.Place);
}

// The heading's own line gives kind, number and caption; the further lines of its paragraph
// extend the caption or are its amendment notes. A caption that is a sentence of text is the
// unit's first body paragraph.
void CurrentRecognizer::StartUnit(const UnitHeading& heading, const SourceParagraph& paragraph,
                                  std::string_view text) {
    EndOpenHead();
    if (IsRunOnText(heading.Caption)) {
        builder_.AddUnit(heading.Kind, heading.Number, "");
        EndHead();
        builder_.AddBodyLine(std::string(heading.Caption).append(LinesAfterFirst(text)));
        return;
    }
    builder_.AddUnit(heading.Kind, heading.Number, heading.Caption);
    phase_ = Phase::phHeadBlock;
    headFont_ = paragraph.FontName;
    headCentred_ = paragraph.Alignment == alCenter;
    ForEachLine(LinesAfterFirst(text), [&](std::string_view line) { AddHeadLine(line); });
}

void CurrentRecognizer::StartAttached(AttachedDocumentHead head, const SourceParagraph& paragraph,
                                      std::string_view text) {
    EndOpenHead();
    attached_ = std::move(head);
    const std::string_view rest = Trim(LinesAfterFirst(text));
    if (!rest.empty()) attached_->Take(rest, paragraph.Alignment);
    phase_ = Phase::phAttachedHead;
}

void CurrentRecognizer::TakeHeadParagraph(const SourceParagraph& paragraph, std::string text,
                                          bool quoted) {
    if (text.empty()) {
        EndHead();
    } else if (!quoted && BelongsToHead(paragraph, text)) {
        ForEachLine(text, [&](std::string_view line) { AddHeadLine(line); });
    } else {
        EndHead();
        builder_.AddBodyLine(std::move(text), paragraph.Place);
    }
}

// An amendment note in brackets, or a line set like the heading: centred under a centred
// heading, in capitals under a caption in capitals, or in the heading's font where that is not
// the body's. A heading without a caption takes the first such lines as its caption.
bool CurrentRecognizer::BelongsToHead(const SourceParagraph& paragraph,
                                      std::string_view text) const {
    if ((text.starts_with("(") && IsRevisionNote(text)) || IsBracketedAmendmentNote(text)) {
        return true;
    }
    const std::string_view caption = builder_.CurrentCaption();
    const bool ownFont = !EqualsIgnoreCase(headFont_, survey_.BodyFont) &&
                         EqualsIgnoreCase(paragraph.FontName, headFont_);
    const bool centred = paragraph.Alignment == alCenter && (headCentred_ || caption.empty());
    const bool capitals = IsUpperCaseText(text) && (caption.empty() || IsUpperCaseText(caption));
    return ownFont || centred || capitals;
}

// A line of a unit's head block: its caption, or a note that says which act amended the unit.
void CurrentRecognizer::AddHeadLine(std::string_view line) {
    if (IsBracketedAmendmentNote(line))
        builder_.AddToRevisionNote(line);
    else
        builder_.AddHeadLine(line);
}

// "I. Общие положения" heads a section when it is set apart from the text: centred, in capitals
// or in a font other than the body's; else it is a point of a list.
bool CurrentRecognizer::IsSetAsHeading(const SourceParagraph& paragraph,
                                       std::string_view caption) const {
    const bool ownFont =
        !paragraph.FontName.empty() && !EqualsIgnoreCase(paragraph.FontName, survey_.BodyFont);
    return paragraph.Alignment == alCenter || IsUpperCaseText(caption) || ownFont;
}

// What a new unit ends: the heading block of the act, a unit's head block or a document's head.
void CurrentRecognizer::EndOpenHead() {
    switch (phase_) {
        case Phase::phTitlePage:
            titlePage_.End();
            break;
        case Phase::phHeadBlock:
            EndHead();
            break;
        case Phase::phAttachedHead:
            EndAttachedHead();
            break;
        case Phase::phUnitBody:
            break;
    }
}

// A document that ends inside a head still gets its unit, and one that is all heading block its
// title.
void CurrentRecognizer::Finish() {
    if (phase_ != Phase::phUnitBody) EndOpenHead();
}

void CurrentRecognizer::EndAttachedHead() {
    const AttachedDocumentHead& head = *attached_;
    const bool appendix = head.Kind() == kliAppendix;
    const std::int32_t parent =
        appendix ? AttachedParentLevel(builder_.Content(), head.Reference()) : -1;
    const std::string number =
        appendix ? head.Number() : std::string(kApprovedNumber) + std::to_string(++approvedCount_);
    builder_.AddUnitUnder(parent, head.Kind(), number, head.Caption());
    builder_.AddToRevisionNote(head.RevisionNote());
    for (const std::string& line : head.StampLines()) builder_.AddBodyLine(line);
    attached_.reset();
    EndHead();
}

void CurrentRecognizer::EndHead() {
    builder_.CloseHead();
    phase_ = Phase::phUnitBody;
}

Recognition StartCurrentRecognition(ParagraphSource& source, LawContent& content,
                                    StatusSink& sink) {
    DocumentSurvey survey = SurveyDocument(source);
    const std::int32_t bodyEnd = survey.BodyEnd;
    return {bodyEnd, std::make_unique<CurrentRecognizer>(content, sink, std::move(survey))};
}

}  // namespace cardinex
