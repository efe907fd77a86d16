#pragma once

#include <string>

namespace cardinex {

enum class TDocumentFormat {
    dfRtf,   // starts with "{\rtf"
    dfDoc,   // an OLE2 compound file (Word 97-2003)
    dfDocx,  // a ZIP package holding word/document.xml
};

// The format of a source document, told by its content, never by its extension. A missing or
// unreadable file, or one of no known format, raises a FileError that says so.
TDocumentFormat DetectDocumentFormat(const std::string& path);

}  // namespace cardinex
