#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "source/paragraph_source.h"

namespace cardinex {

// The paragraphs of a Word 97-2003 (or Word 6/95) document's main text as the office suite's
// object model gives them: text in UTF-8, font name and alignment. A buffer that is not a
// compound file, a damaged one, a Word document without its streams or file information, one
// older than Word 6 or one protected by a password raise a FileError naming the path; damaged
// text or formatting is read as far as it goes.
std::vector<TParagraph> ReadDocParagraphs(std::string_view bytes, const std::string& path);

}  // namespace cardinex
