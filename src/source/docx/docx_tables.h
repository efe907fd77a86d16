#pragma once

#include <cstdint>
#include <vector>

#include "source/assembly/table_builder.h"
#include "source/docx/docx_elements.h"
#include "source/docx/docx_xml_parser.h"

namespace cardinex {

// The tables of a WordprocessingML main part, handed to a table builder as their markup opens
// and closes them: w:tbl, w:tr and w:tc, a table inside a cell nested in it. A cell's w:gridSpan,
// w:vMerge and w:hMerge and a row's w:tblHeader and w:gridBefore say how they lie in the grid.
//
// A cell stays open in the builder until the next cell of its row starts or the row ends: the
// row's end mark, a paragraph of the object model that follows the row's last cell, so stays in
// that cell rather than opening one of its own.
class DocxTables {
public:
    explicit DocxTables(TableBuilder& builder) : builder_(builder) {}

    void StartTable();
    void EndTable();
    // A row outside every table, or a cell outside every row, is one of the innermost table.
    void StartRow();
    void EndRow();
    void StartCell();
    // A property of the open row (w:tblHeader, w:gridBefore) or of its last cell (w:gridSpan,
    // w:vMerge, w:hMerge); any other element is passed over.
    void ReadProperty(DocxElement element, const XmlAttributes& attributes);

private:
    struct OpenTable {
        bool RowOpen = false;
        bool HeadingRows = true;  // every row ended so far repeats as the table's heading
        bool Header = false;      // the open row is marked to repeat
        std::int32_t GridBefore = 0;
        std::vector<CellMark> Marks;  // of the open row's cells
    };

    TableBuilder& builder_;
    std::vector<OpenTable> open_;
};

}  // namespace cardinex
