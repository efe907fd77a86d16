#include "source/file_opener.h"

#include "core/error.h"
#include "source/document_format.h"
#include "source/rtf/rtf_reader.h"

namespace cardinex {

std::unique_ptr<ParagraphSource> FileDocumentOpener::Open(const std::string& path) {
    switch (DetectDocumentFormat(path)) {
        case TDocumentFormat::dfRtf:
            return OpenRtfDocument(path);
        case TDocumentFormat::dfDoc:
            throw FileError(path, "Word 97-2003 documents are not supported yet");
        case TDocumentFormat::dfDocx:
            throw FileError(path, "Word 2007+ documents are not supported yet");
    }
    throw FileError(path, "unknown document format");
}

}  // namespace cardinex
