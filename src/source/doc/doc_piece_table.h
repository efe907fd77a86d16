#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "source/doc/doc_fib.h"

namespace cardinex {

// One piece of the text: character positions [Start, End) stored from Offset in the
// WordDocument stream, as UTF-16 or as 8-bit characters, with its property modifier.
struct DocPiece {
    std::uint32_t Start = 0;
    std::uint32_t End = 0;
    std::uint32_t Offset = 0;
    bool EightBit = false;
    std::uint16_t Prm = 0;
};

// The pieces of the main text in character order, and the property groups of the piece
// table that a Prm may name. Pieces are clipped to the main text and to the stream: the text
// ends where the first piece runs out of the stream.
struct DocPieceTable {
    std::vector<DocPiece> Pieces;
    std::vector<std::string_view> PropertyGroups;  // views into the table stream
};

// Reads the piece table (CLX) of the table stream. A Word 6 file without one holds its text
// in one 8-bit run from fcMin. A Word 97 file without one raises a FileError.
DocPieceTable ReadDocPieceTable(const DocFib& fib, std::string_view table,
                                std::size_t wordDocumentSize, const std::string& path);

}  // namespace cardinex
