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

// The entry of this format in the table of readers.
extern const DocumentReader kRtfReader;

// The paragraphs of a Rich Text document's main text as the office suite's object model gives
// them: text in UTF-8, font name and alignment, and the table cell each stands in. Input that does
// not start with "{\rtf", or groups nested past the reader's limit, raise a FileError naming the
// path; any other damage (unbalanced braces, a truncated file, unknown control words) is read as
// far as it goes. A file that ends inside a group, most likely cut short, adds a sentence saying so
// to warnings when they are asked for.
std::vector<SourceParagraph> ReadRtfParagraphs(std::string_view bytes, const std::string& path,
                                               std::vector<std::string>* warnings = nullptr);

// The same paragraphs, compactly held, with the document's tables. The reading goes through the
// bytes once, from start to end; `done`, when given, is told every few megabytes how far it has
// gone, so that the bytes before can be freed.
ParagraphList ReadRtfParagraphList(std::string_view bytes, const std::string& path,
                                   std::vector<std::string>* warnings = nullptr,
                                   const std::function<void(std::size_t)>& done = {});

}  // namespace cardinex
