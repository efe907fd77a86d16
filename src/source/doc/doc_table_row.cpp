/*
 * Turns the table sprms of a row into cells with edges in twips and merge states, then, once a
 * table ends, turns the edges of all its rows into column spans for the table builder. Apply
 * handles the sprms in their order. A definition rebuilds Cells from scratch, so merge, split and
 * vertical-merge sprms only touch cells that an earlier definition made. DocTableRowMarks pools
 * every edge of every row, groups them into columns and counts how many columns each cell covers.
 */
#include "source/doc/doc_table_row.h"

#include <algorithm>

#include "source/doc/doc_bytes.h"

namespace cardinex {
namespace {

// The descriptor of a cell (TC) after the definition's edges: 20 bytes in Word 97 and later, 10
// in Word 6, each starting with 16 bits of flags. Vertical merges came with Word 97.
constexpr std::size_t kWord97Descriptor = 20;
constexpr std::size_t kWord6Descriptor = 10;
constexpr std::uint16_t kFirstMerged = 0x0001;
constexpr std::uint16_t kMerged = 0x0002;
constexpr int kVerticalFlagsShift = 5;  // fVertMerge, then fVertRestart

// Edges at most this far apart (twips) make one column, as Word lines up cells.
constexpr std::int32_t kEdgeTolerance = 3;

// The first-merged bit wins over the merged bit, so flags 0x0003 give cmFirst.
CellMerge HorizontalOf(std::uint16_t flags) {
    if (flags & kFirstMerged) return CellMerge::cmFirst;
    return flags & kMerged ? CellMerge::cmContinue : CellMerge::cmNone;
}

// Two bits: merged with the cells above or below, and the first of them.
CellMerge VerticalOf(unsigned flags) {
    // With bit 0 clear there is no vertical merge, whatever bit 1 says.
    if ((flags & 1) == 0) return CellMerge::cmNone;
    return flags & 2 ? CellMerge::cmFirst : CellMerge::cmContinue;
}

// The edges follow the count byte as signed 16-bit values, so edge i starts at byte 1 + 2i, and
// negative twips keep their sign.
std::int32_t EdgeAt(std::string_view operand, std::size_t index) {
    return static_cast<std::int16_t>(DocU16(operand, 1 + 2 * index));
}

}  // namespace

void DocTableRow::Define(std::string_view operand, std::size_t descriptorSize) {
    // Assigning anew drops the cells and merges of any earlier definition of this row.
    const std::size_t count = DocU8(operand, 0);
    Cells.assign(count, {});
    // A row of count cells has count + 1 edges. For 3 cells, the edges fill bytes 1 to 8 and the
    // descriptors start at byte 9.
    const std::size_t descriptorsAt = 1 + 2 * (count + 1);
    for (std::size_t index = 0; index < count; ++index) {
        DocTableCell& cell = Cells[index];
        cell.Left = EdgeAt(operand, index);
        cell.Right = EdgeAt(operand, index + 1);
        const std::size_t at = descriptorsAt + index * descriptorSize;
        // Such a cell keeps its edges but stays cmNone in both directions.
        if (at + descriptorSize > operand.size()) continue;  // Word may leave the last ones out
        const std::uint16_t flags = DocU16(operand, at);
        cell.Horizontal = HorizontalOf(flags);
        // Word 6 descriptors give only horizontal merges, so Vertical stays cmNone unless a later
        // vertical-merge sprm sets it.
        if (descriptorSize == kWord97Descriptor)
            cell.Vertical = VerticalOf(flags >> kVerticalFlagsShift);
    }
}

void DocTableRow::MergeAcross(std::string_view operand, CellMerge first, CellMerge rest) {
    const std::size_t begin = DocU8(operand, 0);
    // The range runs from begin up to, but not including, end, clamped to the row's cells. A begin
    // at or past end changes nothing.
    const std::size_t end = std::min<std::size_t>(DocU8(operand, 1), Cells.size());
    for (std::size_t index = begin; index < end; ++index) {
        // For example, operand bytes 1 and 4 on five cells make cell 1 cmFirst and cells 2 and 3
        // cmContinue.
        Cells[index].Horizontal = index == begin ? first : rest;
    }
}

void DocTableRow::Apply(const DocSprmRecord& sprm) {
    const std::string_view operand = sprm.Operand;
    switch (sprm.Kind) {
        case DocSprmKind::skTableDefinition:
            Define(operand, kWord97Descriptor);
            break;
        case DocSprmKind::skTableDefinitionWord6:
            Define(operand, kWord6Descriptor);
            break;
        case DocSprmKind::skTableHeader:
            Header = DocU8(operand, 0) != 0;
            break;
        case DocSprmKind::skTableMerge:
            MergeAcross(operand, CellMerge::cmFirst, CellMerge::cmContinue);
            break;
        case DocSprmKind::skTableSplit:
            MergeAcross(operand, CellMerge::cmNone, CellMerge::cmNone);
            break;
        case DocSprmKind::skTableVerticalMerge:
            // Byte 0 picks the cell and byte 1 holds the same two bits as a descriptor. An index
            // past the row's cells is ignored.
            if (const std::size_t cell = DocU8(operand, 0); cell < Cells.size()) {
                Cells[cell].Vertical = VerticalOf(DocU8(operand, 1));
            }
            break;
        default:
            break;
    }
}

void DocTableRow::Apply(std::string_view grpprl, bool word6) {
    ApplyEachSprm(grpprl, word6, *this);
}

std::vector<TableRowMarks> DocTableRowMarks(const std::vector<DocTableRow>& rows) {
    std::vector<std::int32_t> edges;
    for (const DocTableRow& row : rows) {
        for (const DocTableCell& cell : row.Cells) {
            edges.push_back(cell.Left);
            edges.push_back(cell.Right);
        }
    }
    // Sorting lets a single pass group the edges into columns.
    std::sort(edges.begin(), edges.end());
    std::vector<std::int32_t> columnStarts;  // the first edge of each group
    for (const std::int32_t edge : edges) {
        // A group is measured from its first edge, not from the edge before. Edges 0, 2 and 4 give
        // the starts 0 and 4.
        if (columnStarts.empty() || edge - columnStarts.back() > kEdgeTolerance) {
            columnStarts.push_back(edge);
        }
    }
    // This is the count of starts at or below the edge, which is the 1-based column of its group.
    const auto column = [&columnStarts](std::int32_t edge) {
        return std::upper_bound(columnStarts.begin(), columnStarts.end(), edge) -
               columnStarts.begin();
    };

    std::vector<TableRowMarks> marks(rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        marks[index].Header = rows[index].Header;
        for (const DocTableCell& cell : rows[index].Cells) {
            // With the starts 0, 1440 and 2880, a cell from 0 to 2880 gets column 3 minus column
            // 1, a span of 2.
            const auto span = static_cast<std::int32_t>(column(cell.Right) - column(cell.Left));
            // Edges in one group, or reversed, give a span of 0 or less, which is raised to 1.
            marks[index].Cells.push_back({std::max(span, 1), cell.Horizontal, cell.Vertical});
        }
    }
    return marks;
}

}  // namespace cardinex
