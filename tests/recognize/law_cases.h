#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/law_content.h"
#include "recognize/recognition_profile.h"
#include "source/paragraph_source.h"

namespace cardinex {

// One recognition case of a case file: the paragraphs of a document and the dump of what the
// recognition must make of them.
struct LawCase {
    std::string name;   // file stem and line, fit for a test name: "headings_12"
    std::string title;  // what the case guards
    RecognitionProfile profile = RecognitionProfile::rpClassic;
    std::vector<SourceParagraph> paragraphs;
    std::string expected;
};

// The cases of every .txt file in the folder, in file-name order, each read with the profile
// that its file's "profile NAME" line names.
// The notation is described in the folder's README.md. A malformed line raises an error naming
// the file and line.
std::vector<LawCase> ReadLawCases(const std::string& folder);

// LawNumber, LawTitle, then each item with its note and lines, then each text the second status
// line showed, in the notation of the case files.
std::string DumpLaw(const LawContent& content, const std::vector<std::string>& subStatuses);

}  // namespace cardinex
