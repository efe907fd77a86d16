#include "source/paragraph_assembler.h"

#include <utility>

namespace cardinex {

void ParagraphAssembler::EndParagraph(int markFontId, std::int32_t alignment) {
    MergeFont(markFontId);
    // The text buffer stays for the next paragraph unless the list takes it over.
    paragraphs_.Add(text_, font_ >= 0 ? font_ : ParagraphList::kNoFont, alignment);
    font_ = kNoFont;
}

ParagraphList ParagraphAssembler::TakeList() {
    paragraphs_.SetFontNames(fontNames_);
    return std::exchange(paragraphs_, ParagraphList());
}

}  // namespace cardinex
