/*
 * Reads a file whole, picks a paragraph reader from its bytes and path, and lets that reader
 * release the bytes it has finished with.
 */
#include "source/file_opener.h"

#include "core/file_bytes.h"
#include "source/document_reader.h"

namespace cardinex {

std::unique_ptr<ParagraphSource> FileDocumentOpener::Open(const std::string& path) {
    FileBuffer file = FileBuffer::Read(path);
    const std::string_view bytes = file.Bytes();
    // The reader gets the same bytes it was chosen for, with a callback that hands each count of
    // finished bytes to the buffer's Discard.
    return ReaderOf(bytes, path).Read(bytes, path, {[&file](std::size_t done) {
                                          file.Discard(done);
                                      }});
}

}  // namespace cardinex
