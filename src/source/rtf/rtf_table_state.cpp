#include "source/rtf/rtf_table_state.h"

#include <algorithm>

namespace cardinex {
namespace {

// Word's tables have at most 63 columns; a row defined with more \cellx is damaged.
constexpr std::size_t kMaxCells = 63;

// The tables one paragraph opens at most: two for a cell that begins with a nested table. A
// deeper \itapN at once is damaged, and would cost a table each for no byte of the input.
constexpr std::int32_t kMostOpenedAtOnce = 2;

}  // namespace

RtfTableState::RowDefinition& RtfTableState::DefinitionAt(std::int32_t depth) {
    const auto level = static_cast<std::size_t>(depth);
    if (definitions_.size() < level) definitions_.resize(level);
    return definitions_[level - 1];
}

void RtfTableState::HandleRowWord(RtfWord word, std::int32_t param, bool nested,
                                  std::int32_t depth) {
    RowDefinition& row = DefinitionAt(nested ? std::max(depth, 2) : 1);
    switch (word) {
        case RtfWord::rwTrowd:
            row.Header = false;
            row.Cells.clear();
            row.RightEdges.clear();
            row.Next = CellMark{};
            break;
        case RtfWord::rwTrhdr:
            row.Header = true;
            break;
        case RtfWord::rwClmgf:
            row.Next.Horizontal = CellMerge::cmFirst;
            break;
        case RtfWord::rwClmrg:
            row.Next.Horizontal = CellMerge::cmContinue;
            break;
        case RtfWord::rwClvmgf:
            row.Next.Vertical = CellMerge::cmFirst;
            break;
        case RtfWord::rwClvmrg:
            row.Next.Vertical = CellMerge::cmContinue;
            break;
        case RtfWord::rwCellx:
            if (row.Cells.size() < kMaxCells) {
                row.Cells.push_back(row.Next);
                row.RightEdges.push_back(param);
            }
            row.Next = CellMark{};
            break;
        default:
            break;
    }
}

void RtfTableState::EnterCell(RtfWord mark, std::int32_t depth) {
    switch (mark) {
        case RtfWord::rwCell:
        case RtfWord::rwRow:
            markDepth_ = 1;
            break;
        case RtfWord::rwNestcell:
        case RtfWord::rwNestrow:
            markDepth_ = std::max(depth, 2);
            break;
        default:
            markDepth_ = depth;
            break;
    }
    markDepth_ = std::min(markDepth_, tables_.Depth() + kMostOpenedAtOnce);
    while (tables_.Depth() > markDepth_) tables_.EndTable();
    while (tables_.Depth() < markDepth_) tables_.StartTable();
    if (mark == RtfWord::rwRow || mark == RtfWord::rwNestrow) tables_.ReopenLastCell();
}

void RtfTableState::EndCellOrRow(RtfWord mark) {
    switch (mark) {
        case RtfWord::rwCell:
        case RtfWord::rwNestcell:
            tables_.EndCell();
            break;
        case RtfWord::rwRow:
        case RtfWord::rwNestrow: {
            // The row has the cells its text ends, however many its definition gives: a
            // definition of many cells kept for bare row ends would add them all at each.
            RowDefinition& row = DefinitionAt(markDepth_);
            const auto cells =
                std::min(row.Cells.size(), static_cast<std::size_t>(tables_.CellsInRow()));
            row.Cells.resize(cells);
            row.RightEdges.resize(cells);
            tables_.EndRow(row.Header, row.Cells, row.RightEdges);
            break;
        }
        default:
            break;
    }
}

}  // namespace cardinex
