#pragma once

#include <cstdio>
#include <iosfwd>

#include "cli/command_line.h"

namespace cardinex::cli {

// Converts every source of the options, up to Jobs at once. Each finished source prints one
// result line on out and, unless quiet, "cardinex: FILE: profile NAME: why" on err; errors go
// to err as "cardinex: FILE: problem" and do not stop the other sources. When err is a terminal and
// the run is not quiet, progress is drawn there too. Returns the exit status: 0 when every source
// was converted, 1 otherwise.
int RunConversions(const ConvertOptions& options, std::ostream& out, std::FILE* err);

}  // namespace cardinex::cli
