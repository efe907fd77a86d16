#include "cli/conversion_warnings.h"

namespace cardinex::cli {
namespace {

// Where to look next: the outline of the law, and the other profile unless auto has tried it
// already (it turns to the current profile only where the classic one finds nothing).
std::string WhatToTry(const ProfileChoice& choice, const std::string& source,
                      std::optional<RecognitionProfile> asked) {
    std::string hint = "; see 'cardinex outline " + source + "'";
    if (asked || choice.Profile == RecognitionProfile::rpClassic) {
        for (const ProfileEntry& other : RecognitionProfiles()) {
            if (other.Profile != choice.Profile)
                hint += " or try --profile " + std::string(other.Name);
        }
    }
    return hint;
}

}  // namespace

std::vector<std::string> ConversionWarnings(const TLawTextConverter& converter,
                                            const std::string& source,
                                            std::optional<RecognitionProfile> asked) {
    std::vector<std::string> warnings = converter.Reading.Warnings;
    const std::string hint = WhatToTry(converter.Choice, source, asked);
    if (converter.ItemCount() <= 1) {
        warnings.push_back("no unit found, so the outputs hold the title page alone" + hint);
    }
    if (converter.LawNumber.empty()) {
        warnings.push_back("no law number found, so the outputs name the law without one" + hint);
    }
    const std::int32_t paragraphs = converter.Reading.Paragraphs;
    const std::int32_t leftOut = paragraphs - converter.Reading.BodyEnd;
    if (leftOut * 2 > paragraphs) {
        warnings.push_back(std::to_string(leftOut) + " of the document's " +
                           std::to_string(paragraphs) +
                           " paragraphs are left out as its closing block" + hint);
    }
    return warnings;
}

}  // namespace cardinex::cli
