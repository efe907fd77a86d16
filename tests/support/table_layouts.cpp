/*
 * Writes a table shape as one string per row for tests to compare: a plain cell as "a" with any
 * span other than 1 appended, a covered cell as "^" and its origin's row and cell.
 */
#include "table_layouts.h"

namespace cardinex::testing {

std::vector<std::string> TableLayout(const TableShape& table) {
    std::vector<std::string> rows;
    for (const TableRowShape& row : table.Rows) {
        std::string text = row.Header ? "H:" : "";
        for (const TableCellShape& cell : row.Cells) {
            // No blank straight after "H:", so a heading row reads "H:a a" and a plain one "a a".
            if (!text.empty() && text != "H:") text += ' ';
            if (cell.Covered) {
                text +=
                    '^' + std::to_string(cell.OriginRow) + '.' + std::to_string(cell.OriginCell);
                continue;
            }
            text += 'a';
            if (cell.ColumnSpan != 1) text += std::to_string(cell.ColumnSpan);
            if (cell.RowSpan != 1) text += '|' + std::to_string(cell.RowSpan);
        }
        rows.push_back(text);
    }
    return rows;
}

}  // namespace cardinex::testing
