#pragma once

#include <optional>
#include <string>
#include <vector>

#include "converter/law_text_converter.h"

namespace cardinex::cli {

// What a user should hear about a finished conversion of source, one sentence each without the
// source's name: what the reader noticed (a file cut short), and a recognition that found no
// unit, no law number, or left more than half of the document's paragraphs out as its closing
// block, each with what to try. asked is the profile of --profile; nothing means auto.
std::vector<std::string> ConversionWarnings(const TLawTextConverter& converter,
                                            const std::string& source,
                                            std::optional<RecognitionProfile> asked);

}  // namespace cardinex::cli
