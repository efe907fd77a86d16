#pragma once

#include <string>

namespace cardinex {

// The absolute path of what a path names once every symbolic link along it and at its end is
// followed, link by link as the system would; a link to a file not made yet leads to where that
// file goes. Links in a circle, or more than 40 in a row, raise a FileError naming the path.
std::string PathLinkedTo(const std::string& path);

}  // namespace cardinex
