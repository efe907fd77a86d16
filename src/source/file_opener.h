#pragma once

#include <string>

#include "source/paragraph_source.h"

namespace cardinex {

// Opens a document file: reads it once, whole, with the reader its bytes call for (whatever
// its extension), and keeps only its paragraphs and the reader's warnings.
class FileDocumentOpener : public DocumentOpener {
public:
    std::unique_ptr<ParagraphSource> Open(const std::string& path) override;
};

}  // namespace cardinex
