/*
 * Adapts a ParagraphList to the 1-based ParagraphSource interface. Paragraph copies a short text
 * into current_. A long one is instead swapped out of the list into current_ and recorded in
 * lent_. Paragraph, TakeParagraph and ForgetBefore each swap a lent text back first, so the list
 * is whole before it is read or freed.
 */
#include "source/assembly/paragraph_list_source.h"

#include <string>
#include <utility>

#include "core/error.h"

namespace cardinex {

std::int32_t ParagraphListSource::Count() { return static_cast<std::int32_t>(paragraphs_.Size()); }

std::size_t ParagraphListSource::Readable(std::int32_t index) {
    if (index < 1 || index > Count()) {
        throw Error("paragraph " + std::to_string(index) + " is out of bounds (" +
                    std::to_string(Count()) + " paragraphs)");
    }
    const auto at = static_cast<std::size_t>(index - 1);
    // Reading a freed paragraph raises an Error rather than returning the empty block's text.
    if (paragraphs_.IsForgotten(at)) {
        throw Error("paragraph " + std::to_string(index) + " was read and freed already");
    }
    return at;
}

const SourceParagraph& ParagraphListSource::Paragraph(std::int32_t index) {
    const std::size_t at = Readable(index);
    GiveBackLent();
    if (paragraphs_.SwapLongText(at, current_.Text)) {
        lent_ = at;
    } else {
        current_.Text.assign(paragraphs_.Text(at));
    }
    current_.FontName = paragraphs_.FontName(at);
    current_.Alignment = paragraphs_.Alignment(at);
    current_.Place = paragraphs_.Place(at);
    return current_;
}

// A long text leaves the list, which then holds an empty block in its place until the
// forgetting frees it: that block is a paragraph's own, so it is one of those before index + 1.
SourceParagraph ParagraphListSource::TakeParagraph(std::int32_t index) {
    const std::size_t at = Readable(index);
    GiveBackLent();
    SourceParagraph paragraph;
    if (!paragraphs_.SwapLongText(at, paragraph.Text)) paragraph.Text.assign(paragraphs_.Text(at));
    paragraph.FontName = paragraphs_.FontName(at);
    paragraph.Alignment = paragraphs_.Alignment(at);
    paragraph.Place = paragraphs_.Place(at);
    // Frees every block up to and including this paragraph's. A long text taken out leaves only an
    // empty block behind.
    ForgetBefore(index + 1);
    return paragraph;
}

void ParagraphListSource::GiveBackLent() {
    if (lent_) paragraphs_.SwapLongText(*std::exchange(lent_, std::nullopt), current_.Text);
}

void ParagraphListSource::ForgetBefore(std::int32_t index) {
    GiveBackLent();
    // Source index n is list index n − 1. An index of 1 or less frees nothing.
    if (index > 1) paragraphs_.ForgetBefore(static_cast<std::size_t>(index - 1));
}

void ParagraphListSource::Close() {
    // The lent text is not swapped back because the whole list is discarded.
    lent_.reset();
    paragraphs_ = ParagraphList();
    current_ = SourceParagraph();
}

}  // namespace cardinex
