#pragma once

#include <cstdint>
#include <vector>

#include "source/assembly/table_builder.h"
#include "source/doc/doc_table_row.h"

namespace cardinex {

// What a paragraph's properties and mark say of its place in tables.
struct DocTableMarks {
    std::int32_t Depth = 0;  // how deep its table nests; 0 outside tables
    bool EndsCell = false;   // it is the last paragraph of its cell
    bool EndsRow = false;    // it is the row end mark: its properties hold the row's
};

// The tables of a Word document as its paragraphs go by. Word keeps no table structure: a
// table's paragraphs say how deep they lie, the last paragraph of a cell ends it (with the cell
// mark in a table of the main text, with a flag in a nested one), and a row ends with a
// paragraph of its own, the row end mark, which carries the row's table properties. That
// paragraph, empty, counts to the row's last cell. A paragraph that lies less deep than the one
// before it closes the tables in between; the cells' spans follow from all the rows' edges when
// each table closes.
class DocTableState {
public:
    // Tables nested deeper than this are taken for this deep: no real document comes near it.
    static constexpr std::int32_t kMaxDepth = 64;

    explicit DocTableState(TableBuilder& tables) : tables_(tables) {}

    // Before a paragraph is ended: closes and opens tables and cells so that it falls into its
    // own cell.
    void BeforeParagraph(const DocTableMarks& marks);
    // After it is ended: ends its cell, or its row with the row's properties.
    void AfterParagraph(const DocTableMarks& marks, DocTableRow row);
    // Closes the tables still open at the end of the text.
    void EndTables();

private:
    struct OpenTable {
        std::vector<DocTableRow> Rows;
        bool CellEnded = false;  // the paragraph before ended the open cell
    };

    void EndTable();

    TableBuilder& tables_;
    std::vector<OpenTable> open_;  // as deep as the builder's
};

}  // namespace cardinex
