#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "source/assembly/table_builder.h"
#include "source/doc/doc_sprms.h"

namespace cardinex {

// One cell of a table row as the row's table properties define it: its edges in twips, and how
// it merges with its neighbours.
struct DocTableCell {
    std::int32_t Left = 0;
    std::int32_t Right = 0;
    CellMerge Horizontal = CellMerge::cmNone;
    CellMerge Vertical = CellMerge::cmNone;
};

// The table properties of a row, as the sprms of the paragraph that ends it give them: the
// definition of its cells, merges applied to them afterwards, and whether it is a heading row.
// A row without a definition has no cells here; its cells are those its text opens.
struct DocTableRow {
    bool Header = false;
    std::vector<DocTableCell> Cells;

    void Apply(const DocSprmRecord& sprm);
    void Apply(std::string_view grpprl, bool word6);

private:
    void Define(std::string_view operand, std::size_t descriptorSize);
    void MergeAcross(std::string_view operand, CellMerge first, CellMerge rest);
};

// What the table builder is told of a table's rows once the table ends: each cell spans the
// columns that the edges of all the rows together part its width into. Edges a few twips apart,
// which Word's own layout takes for one, make one column.
std::vector<TableRowMarks> DocTableRowMarks(const std::vector<DocTableRow>& rows);

}  // namespace cardinex
