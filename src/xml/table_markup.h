#pragma once

#include <string>

#include "core/book_tables.h"
#include "xml/xml_stream.h"

namespace cardinex::xml {

// Writes a table as FictionBook and XHTML both mark it up: "table", a "tr" per row, and in it a
// "th" per cell of a heading row and a "td" per other cell, with "colspan" and "rowspan" where a
// merge's span passes one cell. content(cell) writes what the cell holds.
template <typename CellContent>
void WriteTableMarkup(XmlStream& stream, const BookTable& table, CellContent&& content) {
    stream.StartElement("table");
    for (const BookRow& row : table.Rows) {
        stream.StartElement("tr");
        for (const BookCell& cell : row.Cells) {
            stream.StartElement(row.Header ? "th" : "td");
            if (cell.ColumnSpan > 1) stream.Attribute("colspan", std::to_string(cell.ColumnSpan));
            if (cell.RowSpan > 1) stream.Attribute("rowspan", std::to_string(cell.RowSpan));
            content(cell);
            stream.EndElement();
        }
        stream.EndElement();
    }
    stream.EndElement();
}

}  // namespace cardinex::xml
