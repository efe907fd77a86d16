#pragma once

#include <string>

#include "recognize/content_builder.h"
#include "recognize/structure_recognizer.h"

namespace cardinex {

// The classic profile. The first non-empty paragraph is the number line, which gives LawNumber
// after "N" and a no-break space; the paragraphs up to the first heading are the title page,
// whose leading centred lines give LawTitle. A heading stands after an empty paragraph in
// another font and holds ". "; the paragraphs after it up to an empty one extend its caption or
// revision note, the later ones are its body. The document's last block of non-empty
// paragraphs is not read (FindBodyEnd).
class ClassicRecognizer : public StructureRecognizer {
public:
    ClassicRecognizer(LawContent& content, StatusSink& sink);

    void Take(SourceParagraph paragraph) override;

private:
    // Where the recognition stands; the next paragraph is read accordingly.
    enum class Phase {
        phNumberLine,  // title item, its first non-empty paragraph not yet seen
        phTitlePage,   // title item, after the number line
        phHeadBlock,   // a unit's heading and the lines that still belong to it
        phUnitBody,    // a unit's body, after the empty paragraph that ends its head block
    };

    void TakeHeadLine(const std::string& text);
    void TakeNumberLine(const std::string& text);
    void TakeTitleLine(std::string text, std::int32_t alignment, TablePlace place);

    ContentBuilder builder_;
    Phase phase_ = Phase::phNumberLine;
    bool titleOpen_ = true;  // LawTitle still collects centred lines
    bool prevEmpty_ = true;  // the previous paragraph's trimmed text was empty
    std::string prevFont_;   // the previous paragraph's upper-cased font name
};

// The document's body ends before its closing block (FindBodyEnd).
Recognition StartClassicRecognition(ParagraphSource& source, LawContent& content, StatusSink& sink);

}  // namespace cardinex
