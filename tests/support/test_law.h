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

// rows x columns cells that no merge joins, in a table of the main text or nested in a cell.
TableShape PlainTable(std::int32_t rows, std::int32_t columns, TablePlace parent = {});

// A law whose lines come from tables: a table of two rows on the title page; in a chapter with
// an article in it, a 3x3 table with a heading row whose third cell is empty, a cell of two
// columns, one of two rows whose covered cell below holds a line, and a table nested in a cell;
// in the article, a 2x2 table as its first lines, then a table of one row.
LawContent TableLaw();

// A law with what makes e-books hard: units with lines and nested units, units with neither,
// repeated numbers, numbers with characters that no XML name holds, levels 0 to 7, revision
// notes in headings and lines, empty lines, a manual line break and markup characters.
LawContent EdgeCaseLaw();

}  // namespace cardinex::testing
