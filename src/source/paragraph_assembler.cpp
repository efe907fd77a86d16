#include "source/paragraph_assembler.h"

namespace cardinex {

void ParagraphAssembler::EndParagraph(int markFontId, std::int32_t alignment) {
    MergeFont(markFontId);
    SourceParagraph& paragraph = paragraphs_.emplace_back();
    paragraph.Text.assign(text_);  // exactly sized; the buffer stays for the next paragraph
    if (font_ >= 0) paragraph.FontName = fontNames_[static_cast<std::size_t>(font_)];
    paragraph.Alignment = alignment;
    text_.clear();
    font_ = kNoFont;
}

}  // namespace cardinex
