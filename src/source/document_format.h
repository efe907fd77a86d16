#pragma once

#include <string>
#include <string_view>

namespace cardinex {

enum class DocumentFormat {
    dfRtf,   // starts with "{\rtf"
    dfDoc,   // an OLE2 compound file (Word 97-2003)
    dfDocx,  // an Office Open XML package whose main part is a WordprocessingML document
};

// The format of a source document, told by its bytes, never by its extension. Bytes of no
// known format raise a FileError naming the path and saying so.
DocumentFormat DetectDocumentFormat(std::string_view bytes, const std::string& path);

}  // namespace cardinex
