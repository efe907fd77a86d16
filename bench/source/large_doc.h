#pragma once

#include <string>

namespace cardinex {

// A Word 97 document of at least 32 MB made from the Housing Code of the corpus: its
// paragraphs as the Rich Text reader gives them, repeated, with their fonts and alignments.
// Empty when the corpus is absent.
std::string LargeDoc();

}  // namespace cardinex
