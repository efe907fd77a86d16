#pragma once

#include <string>

#include "recognize/recognition_profile.h"

namespace cardinex {

// The profile a document was read with, and why.
struct ProfileChoice {
    RecognitionProfile profile = RecognitionProfile::rpClassic;
    std::string reason;  // "asked for", "the classic profile finds ..."
};

// "profile current: the classic profile finds no law number and no unit".
std::string ProfileLine(const ProfileChoice& choice);

}  // namespace cardinex
