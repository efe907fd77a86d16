#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "source/paragraph_source.h"

namespace cardinex {

// What a reader is given besides the document's bytes.
struct ReadingContext {
    // Told how many of the leading bytes the reader is done with, so that the file's pages can
    // be freed as the reading passes them; a reader that needs the whole file never calls it.
    std::function<void(std::size_t)> bytesDone;
};

// One format that the program reads. Each reader's folder defines its entry; the table in
// document_reader.cpp lists them, and detection, the file opener, the dialog's file filter and
// the command line's help all come from it.
struct DocumentReader {
    std::string_view Name;                         // "Rich Text", as messages name the format
    std::span<const std::string_view> Extensions;  // ".rtf": the dialog's filter, --help
    // True when the bytes are of this format by their content (the document may still turn
    // out damaged); whatever a file's extension says.
    bool (*Recognises)(std::string_view bytes);
    // The document's paragraphs and what the reader noticed without refusing it. A document
    // that cannot be read raises a FileError naming the path and the problem.
    std::unique_ptr<ParagraphSource> (*Read)(std::string_view bytes, const std::string& path,
                                             const ReadingContext& context);
};

// Every reader, in the order in which they are tried on a document's bytes.
std::span<const DocumentReader* const> DocumentReaders();

// The reader of the bytes. Bytes of no known format raise a FileError naming the path and
// saying so ("not a Rich Text, Word 97-2003, Word 2007+, HTML or plain text document").
const DocumentReader& ReaderOf(std::string_view bytes, const std::string& path);

// The extensions of every reader, each after the prefix, parted by the separator: ".rtf, .doc,
// .docx, .html, .htm", "*.rtf *.doc *.docx *.html *.htm".
std::string ReadableExtensions(std::string_view separator, std::string_view prefix = "");

}  // namespace cardinex
