#pragma once

#include <optional>
#include <string>
#include <vector>

#include "source/assembly/paragraph_list.h"
#include "source/paragraph_source.h"

namespace cardinex {

// A paragraph source over a reader's ParagraphList. A paragraph is handed out as a copy kept
// until the next call, except that a long one is lent out of the list rather than copied, and
// given away by TakeParagraph; ForgetBefore frees the text of paragraphs already read, so that
// a caller who copies the paragraphs elsewhere does not hold them twice.
class ParagraphListSource : public ParagraphSource {
public:
    explicit ParagraphListSource(ParagraphList paragraphs, std::vector<std::string> warnings = {})
        : paragraphs_(std::move(paragraphs)), warnings_(std::move(warnings)) {}

    std::int32_t Count() override;
    const SourceParagraph& Paragraph(std::int32_t index) override;
    SourceParagraph TakeParagraph(std::int32_t index) override;
    void ForgetBefore(std::int32_t index) override;
    void Close() override;
    std::vector<std::string> Warnings() const override { return warnings_; }
    const std::vector<TableShape>& Tables() const override { return paragraphs_.Tables(); }

private:
    // The list's index of paragraph `index`, which must be there and not forgotten.
    std::size_t Readable(std::int32_t index);
    void GiveBackLent();

    ParagraphList paragraphs_;
    SourceParagraph current_;
    std::optional<std::size_t> lent_;  // the long paragraph whose text current_ holds
    std::vector<std::string> warnings_;
};

}  // namespace cardinex
