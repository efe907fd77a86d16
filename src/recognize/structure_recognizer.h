#pragma once

#include <cstdint>
#include <memory>

#include "core/law_content.h"
#include "core/status_sink.h"
#include "recognize/recognition_profile.h"
#include "source/paragraph_source.h"

namespace cardinex {

// Sorts the paragraphs of a law into the content list: the title item first, with LawNumber
// and LawTitle, then one item per unit heading with its caption, revision note and body lines.
// Each profile finds the number, the title, the headings and the closing block in its own way;
// what they find is filed by one ContentBuilder.
class StructureRecognizer {
public:
    virtual ~StructureRecognizer() = default;

    // Paragraphs 1 to the body end, one at a time, in document order; a paragraph's text may
    // be kept without a copy.
    virtual void Take(SourceParagraph paragraph) = 0;

    // After the last paragraph: what is still open is filed.
    virtual void Finish() {}
};

struct Recognition {
    std::int32_t BodyEnd = 0;  // the last paragraph to read; the closing block follows it
    std::unique_ptr<StructureRecognizer> Recognizer;
};

// Finds by the profile's rules where the document's body ends, then makes the profile's
// recognizer, which appends the title item to the content list that the caller has emptied.
Recognition StartRecognition(RecognitionProfile profile, ParagraphSource& source,
                             LawContent& content, StatusSink& sink);

}  // namespace cardinex
