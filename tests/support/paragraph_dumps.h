#pragma once

#include <string>
#include <vector>

#include "source/paragraph_source.h"

namespace cardinex::testing {

// The paragraphs in the text form of `cardinex paragraphs`, as reader fixtures keep them.
std::string DumpParagraphs(const std::vector<SourceParagraph>& paragraphs);

}  // namespace cardinex::testing
