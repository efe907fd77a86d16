#pragma once

#include <string>

#include "core/law_content.h"

namespace cardinex {

// The law's title as one line for an e-book's metadata: the title the recognition found, else
// the non-empty lines of the title page joined by blanks, else "Закон" (an e-book's title may
// not be empty).
std::string BookTitle(const LawContent& content);

}  // namespace cardinex
