#pragma once

#include <iosfwd>
#include <string>

namespace cardinex::cli {

// Prints every paragraph that the reader delivers for the file, in order: as a JSON array of
// objects with the keys "text", "font" and "alignment", or as one readable line each.
void PrintParagraphs(const std::string& path, bool json, std::ostream& out);

}  // namespace cardinex::cli
