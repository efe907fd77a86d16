#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "converter/conversion_road.h"

namespace cardinex::cli {

// One source and where its outputs go, or why they cannot go there.
struct PlannedConversion {
    ConversionJob Job{};
    std::string Conflict{};  // why the targets cannot be written; empty when they can
};

// The conversions the options ask for, with the dialog's default targets beside each source
// (or in --output-dir, which the conversion makes when it writes). A conversion whose target is a
// source, or a target of an earlier conversion, gets a Conflict instead of being run: no conversion
// overwrites a source or another's output.
std::vector<PlannedConversion> PlanConversions(const ConvertOptions& options);

}  // namespace cardinex::cli
