/*
 * Turns table shapes and paragraph places into short strings that tests compare with expected
 * text. TableLayout writes one string per row, PlaceText a place as table.row.cell, and
 * PlacedTexts joins paragraph texts with their places.
 */
#include "table_layout.h"

namespace cardinex::testing {

std::vector<std::string> TableLayout(const TableShape& table) {
    std::vector<std::string> rows;
    for (const TableRowShape& row : table.Rows) {
        std::string text = row.Header ? "H:" : "";
        for (const TableCellShape& cell : row.Cells) {
            // A blank goes between cells but not straight after "H:", so a heading row of two
            // plain cells reads "H:a a".
            if (!text.empty() && text != "H:") text += ' ';
            // A covered cell names only its origin; spans are not written for it.
            if (cell.Covered) {
                text +=
                    '^' + std::to_string(cell.OriginRow) + '.' + std::to_string(cell.OriginCell);
                continue;
            }
            text += 'a';
            // Spans of 1 are left out; a cell of two columns and three rows gives "a2|3".
            if (cell.ColumnSpan != 1) text += std::to_string(cell.ColumnSpan);
            if (cell.RowSpan != 1) text += '|' + std::to_string(cell.RowSpan);
        }
        rows.push_back(text);
    }
    return rows;
}

std::string PlaceText(const TablePlace& place) {
    if (!place.InTable()) return "-";
    return std::to_string(place.Table) + '.' + std::to_string(place.Row) + '.' +
           std::to_string(place.Cell);
}

std::string PlacedTexts(const std::vector<SourceParagraph>& paragraphs) {
    std::string texts;
    for (const SourceParagraph& paragraph : paragraphs) {
        if (!texts.empty()) texts += " | ";
        texts += paragraph.Text;
        const TablePlace& place = paragraph.Place;
        if (place.InTable()) texts += '@' + PlaceText(place);
    }
    return texts;
}

}  // namespace cardinex::testing
