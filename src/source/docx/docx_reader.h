#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "source/document_reader.h"
#include "source/paragraph_source.h"

namespace cardinex {

// The entry of this format in the table of readers.
extern const DocumentReader kDocxReader;

// The paragraphs of a Word 2007+ document's main text (WordprocessingML in a ZIP package) as
// the office suite's object model gives them: text in UTF-8, font name and alignment. A buffer
// that is no ZIP archive, a damaged archive, a package without a WordprocessingML main part, a
// part that would unpack past its limit, and malformed XML in the main part raise a FileError
// naming the path and the problem. Damaged style and theme parts are read as absent.
std::vector<SourceParagraph> ReadDocxParagraphs(std::string_view bytes, const std::string& path);

// The same paragraphs and the tables that their places name.
struct DocxDocument {
    std::vector<SourceParagraph> Paragraphs;
    std::vector<TableShape> Tables;
};
DocxDocument ReadDocxDocument(std::string_view bytes, const std::string& path);

}  // namespace cardinex
