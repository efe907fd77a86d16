#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "source/assembly/paragraph_list.h"
#include "source/document_reader.h"
#include "source/paragraph_source.h"

namespace cardinex {

// The entry of this format in the table of readers: the last one tried, since any bytes that
// look like text are read as text.
extern const DocumentReader kTextReader;

// The paragraphs of a plain text (ParagraphsOfText), in the encoding that its byte-order mark
// names, else in UTF-8 or the Cyrillic code page it reads best in (GuessEncoding). Binary data
// raises a FileError naming the path. A sequence of bytes that forms no character is read as
// U+FFFD, and in UTF-8 and UTF-16 adds a sentence saying so to warnings when they are asked for.
std::vector<SourceParagraph> ReadTextParagraphs(std::string_view bytes, const std::string& path,
                                                std::vector<std::string>* warnings = nullptr);

// The same paragraphs, compactly held. `done`, when given, is told every few megabytes how many
// of the leading bytes the reading is done with, so that they can be freed.
ParagraphList ReadTextParagraphList(std::string_view bytes, const std::string& path,
                                    std::vector<std::string>* warnings = nullptr,
                                    const std::function<void(std::size_t)>& done = {});

}  // namespace cardinex
