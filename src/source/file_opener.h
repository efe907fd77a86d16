#pragma once

#include "source/paragraph_source.h"

namespace cardinex {

// Opens a document file with the reader its content calls for (Rich Text, Word 97-2003 or
// Word 2007+), whatever its extension.
class FileDocumentOpener : public DocumentOpener {
public:
    std::unique_ptr<ParagraphSource> Open(const std::string& path) override;
};

}  // namespace cardinex
