#include "recognize/current_recognizer.h"

#include "core/content_item.h"
#include "core/text.h"
#include "recognize/text_shape.h"

namespace cardinex {

CurrentRecognizer::CurrentRecognizer(LawContent& content, StatusSink& sink, DocumentSurvey survey)
    : builder_(content, sink), titlePage_(builder_), survey_(std::move(survey)) {}

void CurrentRecognizer::Take(SourceParagraph paragraph) {
    ++index_;
    std::string text = Trimmed(std::move(paragraph.Text));
    if (index_ <= survey_.coverEnd) {
        // A cover page's lines stay on the title page and are read no further.
        builder_.AddTitleLine(std::move(text));
        return;
    }
    const bool quoted = !text.empty() && quoted_.Take(text);
    if (!quoted) {
        if (const auto heading = ParseUnitHeading(FirstLine(text))) {
            StartUnit(*heading, paragraph, text);
            return;
        }
    }
    switch (phase_) {
        case Phase::phTitlePage:
            if (text.empty()) {
                titlePage_.TakeEmpty();
            } else {
                ForEachLine(text, [&](std::string_view line) {
                    titlePage_.Take(line, paragraph.Alignment);
                });
            }
            builder_.AddTitleLine(std::move(text));
            break;
        case Phase::phHeadBlock:
            TakeHeadParagraph(paragraph, std::move(text), quoted);
            break;
        case Phase::phUnitBody:
            builder_.AddBodyLine(std::move(text));
            break;
    }
}

// The heading's own line gives kind, number and caption; the further lines of its paragraph
// extend the caption or are its amendment notes.
void CurrentRecognizer::StartUnit(const UnitHeading& heading, const SourceParagraph& paragraph,
                                  std::string_view text) {
    if (phase_ == Phase::phHeadBlock) EndHead();
    builder_.AddUnit(heading.kind, heading.number, heading.caption);
    phase_ = Phase::phHeadBlock;
    headFont_ = paragraph.FontName;
    headCentred_ = paragraph.Alignment == alCenter;
    bool first = true;
    ForEachLine(text, [&](std::string_view line) {
        if (!first) builder_.AddHeadLine(line);
        first = false;
    });
}

void CurrentRecognizer::TakeHeadParagraph(const SourceParagraph& paragraph, std::string text,
                                          bool quoted) {
    if (text.empty()) {
        EndHead();
    } else if (!quoted && BelongsToHead(paragraph, text)) {
        ForEachLine(text, [&](std::string_view line) { builder_.AddHeadLine(line); });
    } else {
        EndHead();
        builder_.AddBodyLine(std::move(text));
    }
}

// An amendment note in brackets, or a line set like the heading: centred under a centred
// heading, in capitals under a caption in capitals, or in the heading's font where that is not
// the body's. A heading without a caption takes the first such lines as its caption.
bool CurrentRecognizer::BelongsToHead(const SourceParagraph& paragraph,
                                      std::string_view text) const {
    if (text.starts_with("(") && IsRevisionNote(text)) return true;
    const std::string_view caption = builder_.CurrentCaption();
    const bool ownFont = !EqualsIgnoreCase(headFont_, survey_.bodyFont) &&
                         EqualsIgnoreCase(paragraph.FontName, headFont_);
    const bool centred = paragraph.Alignment == alCenter && (headCentred_ || caption.empty());
    const bool capitals = IsUpperCaseText(text) && (caption.empty() || IsUpperCaseText(caption));
    return ownFont || centred || capitals;
}

void CurrentRecognizer::EndHead() {
    builder_.CloseHead();
    phase_ = Phase::phUnitBody;
}

}  // namespace cardinex
