#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "source/assembly/paragraph_list.h"
#include "source/document_reader.h"
#include "source/paragraph_source.h"

namespace cardinex {

// The entry of this format in the table of readers.
extern const DocumentReader kHtmlReader;

// The paragraphs of a web page as a browser shows its text: text in UTF-8, font name and
// alignment (html_document_state.h says how). Any bytes are read as far as they go: a page cut
// short, unclosed or misnested elements and stray bytes read as browsers read them; what the
// reader noticed (bytes not of the declared encoding) goes to warnings when they are asked
// for. A page too large for the parser raises a FileError naming the path.
ParagraphList ReadHtmlParagraphList(std::string_view bytes, const std::string& path,
                                    std::vector<std::string>* warnings = nullptr);

// The same paragraphs, one SourceParagraph each.
std::vector<SourceParagraph> ReadHtmlParagraphs(std::string_view bytes, const std::string& path,
                                                std::vector<std::string>* warnings = nullptr);

}  // namespace cardinex
