#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace cardinex::cli {

// One source and where its outputs go; an absent target is not written.
struct TConversion {
    std::string Source;
    std::optional<std::string> Fb2File;
    std::optional<std::string> AnnotaraFolder;
    std::string CoverFile;
    std::string Conflict;  // why the targets cannot be written; empty when they can
};

// The conversions the options ask for, with the dialog's default targets beside each source
// (or in --output-dir). A conversion whose target is a source, or a target of an earlier
// conversion, gets a Conflict instead of being run: no conversion overwrites a source or
// another's output.
std::vector<TConversion> PlanConversions(const TConvertOptions& options);

}  // namespace cardinex::cli
