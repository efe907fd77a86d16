#include "source/doc/doc_table_state.h"

#include <algorithm>
#include <utility>

namespace cardinex {

void DocTableState::BeforeParagraph(const DocTableMarks& marks) {
    const auto depth = static_cast<std::size_t>(std::clamp(marks.Depth, 0, kMaxDepth));
    while (open_.size() > depth) EndTable();
    // The cell ended before stays open for a row end mark, which counts to it, and is closed
    // for anything else of its table, nested tables included.
    if (!open_.empty() && open_.back().CellEnded && !(open_.size() == depth && marks.EndsRow)) {
        tables_.EndCell();
        open_.back().CellEnded = false;
    }
    while (open_.size() < depth) {
        tables_.StartTable();
        open_.emplace_back();
    }
}

void DocTableState::AfterParagraph(const DocTableMarks& marks, DocTableRow row) {
    if (open_.empty()) return;
    OpenTable& open = open_.back();
    if (marks.EndsRow) {
        tables_.EndRow(row.Header, {});  // the cells' spans follow when the table ends
        open.Rows.push_back(std::move(row));
        open.CellEnded = false;
    } else if (marks.EndsCell) {
        open.CellEnded = true;
    }
}

void DocTableState::EndTables() {
    while (!open_.empty()) EndTable();
}

void DocTableState::EndTable() {
    tables_.EndTable(DocTableRowMarks(open_.back().Rows));
    open_.pop_back();
}

}  // namespace cardinex
