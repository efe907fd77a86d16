#pragma once

#include <memory>
#include <string>

#include "source/paragraph_source.h"

namespace cardinex {

// Opens a document file with the reader that its bytes call for (Rich Text, Word 97-2003 or
// Word 2007+), whatever its extension: reads it once, whole, and keeps only its paragraphs and
// the reader's warnings. Bytes that no reader reads raise a FileError that says why.
class FileDocumentOpener : public DocumentOpener {
public:
    std::unique_ptr<ParagraphSource> Open(const std::string& path) override;
};

}  // namespace cardinex
