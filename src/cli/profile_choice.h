#pragma once

#include <optional>
#include <string>

#include "converter/law_text_converter.h"

namespace cardinex::cli {

// The profile a document was read with, and why.
struct ProfileChoice {
    RecognitionProfile profile = RecognitionProfile::rpClassic;
    std::string reason;  // "asked for with --profile", "the classic profile finds ..."
};

// Loads the document with the profile asked for. With none (auto), the classic profile reads
// it first, and the current one reads it again when the classic finds neither the law number
// nor a unit.
ProfileChoice LoadWithProfile(TLawTextConverter& converter, const std::string& path,
                              std::optional<RecognitionProfile> asked);

// "profile current: the classic profile finds no law number and no unit".
std::string ProfileLine(const ProfileChoice& choice);

}  // namespace cardinex::cli
