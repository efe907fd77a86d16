#pragma once

#include <string>

#include "core/law_content.h"
#include "core/status_sink.h"
#include "recognize/level_stack.h"
#include "source/paragraph_source.h"

namespace cardinex {

// Sorts the paragraphs of a law, given one at a time in document order, into the content list.
// The first non-empty paragraph is the number line, which gives LawNumber; the paragraphs up to
// the first heading are the title page, whose leading centred lines give LawTitle. A heading
// starts an item of its own, and the paragraphs after it up to an empty one extend its caption
// or revision note; the later ones are its body. When a heading's head block ends, its heading
// line goes to the second status line.
class StructureRecognizer {
public:
    // Appends the title item to the content list, which the caller has emptied.
    StructureRecognizer(TLawContent& content, StatusSink& sink);

    void Take(const TParagraph& paragraph);

private:
    void TakeHeadLine(const std::string& text);
    void TakeBodyLine(std::string& text);
    void TakeNumberLine(const std::string& text);
    void TakeTitleLine(const std::string& text, std::int32_t alignment);

    TLawContent& content_;
    StatusSink& sink_;
    TContentItem* title_;
    TContentItem* current_;  // the item that receives the next lines
    TArrKindLawItem levelStack_;
    bool headOpen_ = true;   // title item: number line not yet seen; heading: head block open
    bool titleOpen_ = true;  // LawTitle still collects centred lines
    std::string prevText_;   // the previous paragraph's trimmed text
    std::string prevFont_;   // and its upper-cased font name
};

}  // namespace cardinex
