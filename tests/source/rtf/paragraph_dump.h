#pragma once

#include <string>
#include <vector>

#include "source/paragraph_source.h"

namespace cardinex {

// The golden text form of a reader's paragraphs: one line per paragraph,
// "alignment|font|text", with control characters and invisible spaces and hyphens written as
// <U+XXXX> so that every character shows.
std::string DumpParagraphs(const std::vector<TParagraph>& paragraphs);

}  // namespace cardinex
