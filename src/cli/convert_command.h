#pragma once

#include <cstdio>
#include <iosfwd>

#include "cli/command_line.h"

namespace cardinex::cli {

// Converts every source of the options, up to Jobs at once. Unless quiet, each finished source
// prints "cardinex: FILE: profile NAME: why" and its warnings (ConversionWarnings) on err, then
// one result line on out, and a cover that is not there is named on err once; errors go to err
// as "cardinex: FILE: problem" and do not stop the other sources. When err is a terminal and the
// run is not quiet, progress is drawn there too. Returns the exit status: 0 when every source was
// converted, 1 otherwise.
int RunConversions(const ConvertOptions& options, std::ostream& out, std::FILE* err);

}  // namespace cardinex::cli
