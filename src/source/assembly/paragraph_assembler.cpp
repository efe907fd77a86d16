#include "source/assembly/paragraph_assembler.h"

#include <new>
#include <utility>

namespace cardinex {

void ParagraphAssembler::EndParagraph(int markFontId, std::int32_t alignment) {
    MergeFont(markFontId);
    // The text buffer stays for the next paragraph unless the list takes it over.
    paragraphs_.Add(text_, font_ >= 0 ? font_ : ParagraphList::kNoFont, alignment,
                    tables_.PlaceParagraph());
    font_ = kNoFont;
}

void ParagraphAssembler::SetMostTextLeft(std::size_t bytes) {
    if (text_.size() < kLongText) return;
    try {
        text_.reserve(text_.size() + bytes);
    } catch (const std::bad_alloc&) {
        // Where the system refuses so much address space at once, the text grows as before.
    }
}

ParagraphList ParagraphAssembler::TakeList() {
    paragraphs_.SetFontNames(fontNames_);
    paragraphs_.SetTables(tables_.Take());
    return std::exchange(paragraphs_, ParagraphList());
}

std::vector<SourceParagraph> ParagraphAssembler::TakeParagraphs() {
    paragraphs_.SetFontNames(fontNames_);
    return std::exchange(paragraphs_, ParagraphList()).TakeAll();
}

}  // namespace cardinex
