#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "source/paragraph_source.h"

namespace cardinex {

// The paragraphs of a document held in memory, read by the reader that its bytes call for
// (Rich Text, Word 97-2003 or Word 2007+), whatever its extension. The path only names the
// file in errors; bytes that no reader reads raise a FileError that says why. What a reader
// notices without refusing the document goes to warnings when they are asked for.
std::vector<SourceParagraph> ReadDocumentParagraphs(std::string_view bytes, const std::string& path,
                                                    std::vector<std::string>* warnings = nullptr);

// Opens a document file: reads it once, whole, and keeps only its paragraphs and the reader's
// warnings.
class FileDocumentOpener : public DocumentOpener {
public:
    std::unique_ptr<ParagraphSource> Open(const std::string& path) override;
};

}  // namespace cardinex
