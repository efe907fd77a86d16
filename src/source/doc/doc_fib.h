#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cardinex {

// Where a structure of the document lies in the table stream (Word 6/95: in the WordDocument
// stream) and how long it is.
struct DocBlock {
    std::uint32_t Offset = 0;
    std::uint32_t Size = 0;
};

// What the reader needs of the File Information Block at the start of the WordDocument stream.
struct DocFib {
    std::uint16_t Version = 0;    // nFib
    bool Word6 = false;           // Word 6 or Word 95: 8-bit text, one-byte sprms, fixed layout
    bool Complex = false;         // fast-saved
    bool WidePieces = false;      // pieces hold UTF-16 unless marked compressed, as in Word 97
    bool TableStreamOne = false;  // "1Table" rather than "0Table"
    std::uint16_t Language = 0;   // the document's language id
    std::uint32_t TextStart = 0;  // fcMin: the text of a Word 6 file without a piece table
    std::uint32_t MainTextLength = 0;  // ccpText
    DocBlock StyleSheet;               // STSH
    DocBlock SectionTable;             // PlcfSed
    DocBlock CharacterPageTable;       // PlcBteChpx
    DocBlock ParagraphPageTable;       // PlcBtePapx
    DocBlock FontTable;                // SttbfFfn
    DocBlock PieceTable;               // Clx
};

// Reads the FIB. Word 97 and later place it through the counts csw, cslw and cbRgFcLcb;
// Word 6 and 95 at fixed offsets. A stream too short for it raises a FileError ("damaged Word
// document"); a version before Word 6, or an encrypted document, raises one saying so.
DocFib ReadDocFib(std::string_view wordDocument, const std::string& path);

}  // namespace cardinex
