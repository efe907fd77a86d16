#pragma once

#include <iosfwd>
#include <string>

namespace cardinex::cli {

// Prints the recognised structure of a law: its number and title, then one line per unit,
// indented by its level, with its heading line, identifier and number of body lines.
void PrintOutline(const std::string& path, std::ostream& out);

}  // namespace cardinex::cli
