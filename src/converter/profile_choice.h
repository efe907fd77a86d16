#pragma once

#include <string>

#include "core/law_content.h"
#include "recognize/load_document.h"
#include "recognize/recognition_profile.h"

namespace cardinex {

// The profile a document was read with, and why.
struct ProfileChoice {
    RecognitionProfile Profile = RecognitionProfile::rpClassic;
    std::string Reason;  // "asked for", "the classic profile finds ..."
};

// "profile current: the classic profile finds no law number and no unit".
std::string ProfileLine(const ProfileChoice& choice);

// "Профиль распознавания: классический" or "... современный", for the second status line.
std::string ProfileStatus(RecognitionProfile profile);

// The profile of `auto`, chosen by what each profile made of the same document: the classic
// one where it finds the law number and keeps as much of the act's text in units as the
// current one (so a law laid out as the dialog always read it converts as before), else the
// current one. Text that only the current profile reads, past the classic profile's closing
// block, counts for neither.
ProfileChoice ChooseByResult(const LawContent& classic, const DocumentReading& classicReading,
                             const LawContent& current, const DocumentReading& currentReading);

}  // namespace cardinex
