#pragma once

#include <string>
#include <string_view>

namespace cardinex::xml {

// Writes the bytes to a temporary file in the target's folder and renames it over the target only
// when it is complete, so a failure never leaves a half-written file and never destroys an
// existing one; the temporary file is removed on failure. Errors are FileErrors naming the path
// (a missing folder, a file that cannot be replaced).
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace cardinex::xml
