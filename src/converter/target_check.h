#pragma once

#include <string>
#include <vector>

#include "converter/conversion_road.h"

namespace cardinex {

// Refuses a conversion whose outputs would replace one of its inputs or one another, before
// anything is written: the FB2 file, the Annotara folder and each of the files named for it
// are compared with the source, the cover picture and one another by the file they name
// (absolute, with links, "." and ".." resolved). The FileError names the source and says which
// target is what else.
void CheckTargets(const ConversionJob& job, const std::vector<std::string>& annotaraFiles);

}  // namespace cardinex
