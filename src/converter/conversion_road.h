#pragma once

#include <optional>
#include <string>

#include "converter/conversion_steps.h"

namespace cardinex {

// What one conversion reads and what it writes; an absent target is not written.
struct ConversionJob {
    std::string Source;
    std::optional<std::string> Fb2File;
    std::string CoverFile;  // "" or a file that does not exist: no cover
    std::optional<std::string> AnnotaraFolder;
};

// What happens when the Annotara folder cannot be created. The command line stops at once with
// the folder's own error; the dialog goes on, and the writer reports the first file that it
// cannot write there.
enum class TFolderFailure { ffStop, ffLeaveToWriter };

// The road of every conversion: load the source, then write the FB2 file if it is asked for,
// then create the Annotara folder with its missing parents and write it if it is asked for.
// The first error ends the road and reaches the caller.
void RunConversion(ConversionSteps& steps, const ConversionJob& job, TFolderFailure folderFailure);

}  // namespace cardinex
