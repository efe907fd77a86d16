#pragma once

#include <cstdint>
#include <vector>

#include "source/assembly/table_builder.h"
#include "source/rtf/rtf_control_words.h"

namespace cardinex {

// The tables of a Rich Text document as its control words mark them, built in a TableBuilder.
// Rich Text marks no table's start or end: a paragraph is in a table by its properties (\intbl,
// and \itapN for how deep: 1 for a table of the main text, 2 for one nested in its cells), \cell
// and \row end a cell and a row at depth 1, \nestcell and \nestrow deeper ones, and a paragraph
// outside tables ends the tables it follows. The mark that ends a row makes a paragraph of its
// own, as in the office suite, placed in the row's last cell. A row is defined by \trowd, then each
// cell's properties up to its right edge (\cellxN), at depth 1 in the main text and deeper in the
// row's {\*\nesttableprops} group; Word writes the definition before the row's cells and often
// again before its end, and the one in force at the end counts.
class RtfTableState {
public:
    // The depths given to this state, from 0 to kMaxDepth: a reader takes tables nested deeper
    // as this deep, so that a damaged \itapN opens no more tables than this.
    static constexpr std::int32_t kMaxDepth = 63;

    explicit RtfTableState(TableBuilder& tables) : tables_(tables) {}

    // A word of a row definition (\trowd, \trhdr, a cell's merge, \cellxN); `nested` when it
    // stands in a {\*\nesttableprops} group, in a paragraph `depth` tables deep.
    void HandleRowWord(RtfWord word, std::int32_t param, bool nested, std::int32_t depth);

    // Before a paragraph ends with `mark` (\par, \cell, \row ...), `depth` tables deep (0 outside
    // tables): opens and closes tables so that it lands in its cell. Inline for the paragraphs of
    // the main text, most of them, with no table open.
    void BeforeParagraphEnd(RtfWord mark, std::int32_t depth) {
        if (depth > 0 || tables_.Depth() > 0 || EndsCellOrRow(mark)) EnterCell(mark, depth);
    }
    // After it has ended: closes the cell or the row that the mark ends.
    void AfterParagraphEnd(RtfWord mark) {
        if (EndsCellOrRow(mark)) EndCellOrRow(mark);
    }

private:
    struct RowDefinition {
        bool Header = false;
        std::vector<CellMark> Cells;
        std::vector<std::int32_t> RightEdges;  // of the cells, in twips
        CellMark Next;  // the merges of the cell whose \cellx is still to come
    };

    static bool EndsCellOrRow(RtfWord mark) {
        return mark == RtfWord::rwCell || mark == RtfWord::rwNestcell || mark == RtfWord::rwRow ||
               mark == RtfWord::rwNestrow;
    }
    void EnterCell(RtfWord mark, std::int32_t depth);
    void EndCellOrRow(RtfWord mark);
    RowDefinition& DefinitionAt(std::int32_t depth);

    TableBuilder& tables_;
    std::vector<RowDefinition> definitions_;  // of the rows at each depth, from depth 1
    std::int32_t markDepth_ = 0;              // the depth of the paragraph being ended
};

}  // namespace cardinex
