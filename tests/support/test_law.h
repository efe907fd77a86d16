#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/law_content.h"

namespace cardinex::testing {

// One unit of a law made up for a test.
struct TestUnit {
    std::int32_t level;
    TKindLawItem kind;
    std::string number;
    std::string caption;
    std::string revisionNote = {};
    std::vector<std::string> lines = {};
};

// A content list as the loader leaves it: the title item with the title page's lines, then the
// units.
LawContent TestLaw(const std::string& lawNumber, const std::vector<std::string>& titleLines,
                   const std::vector<TestUnit>& units);

// A law with what makes e-books hard: units with lines and nested units, units with neither,
// repeated numbers, numbers with characters that no XML name holds, levels 0 to 7, revision
// notes in headings and lines, empty lines, a manual line break and markup characters.
LawContent EdgeCaseLaw();

}  // namespace cardinex::testing
