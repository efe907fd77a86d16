#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "source/paragraph_source.h"

namespace cardinex {

// The paragraphs of a document held in memory, read by the reader that its bytes call for
// (Rich Text, Word 97-2003 or Word 2007+), whatever its extension. The path only names the
// file in errors; bytes that no reader reads raise a FileError that says why.
std::vector<SourceParagraph> ReadDocumentParagraphs(std::string_view bytes,
                                                    const std::string& path);

// Opens a document file: reads it once, whole, and keeps only its paragraphs.
class FileDocumentOpener : public DocumentOpener {
public:
    std::unique_ptr<ParagraphSource> Open(const std::string& path) override;
};

}  // namespace cardinex
