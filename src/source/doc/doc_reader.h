#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "source/assembly/paragraph_list.h"
#include "source/document_reader.h"
#include "source/paragraph_source.h"

namespace cardinex {

// The entry of this format in the table of readers.
extern const DocumentReader kDocReader;

// The paragraphs of a Word 97-2003 (or Word 6/95) document's main text as the office suite's
// object model gives them: text in UTF-8, font name and alignment. A buffer that is not a
// compound file, a damaged one, a Word document without its streams or file information, one
// older than Word 6 or one protected by a password raise a FileError naming the path; damaged
// text or formatting is read as far as it goes.
std::vector<SourceParagraph> ReadDocParagraphs(std::string_view bytes, const std::string& path);

// The same paragraphs, compactly held, with the document's tables, which their places index.
ParagraphList ReadDocParagraphList(std::string_view bytes, const std::string& path);

// The same from the streams of the compound file: the WordDocument stream, and
// `readStream(name)`, which gives the bytes of the table stream that the FIB names ("0Table"
// or "1Table"; Word 6/95 documents have none), or nullopt when there is no such stream.
ParagraphList ReadDocStreams(
    std::string_view wordDocument,
    const std::function<std::optional<std::string>(std::string_view)>& readStream,
    const std::string& path);

}  // namespace cardinex
