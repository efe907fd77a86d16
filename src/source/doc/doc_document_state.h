#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "source/assembly/paragraph_assembler.h"
#include "source/assembly/paragraph_list.h"
#include "source/doc/doc_disk_pages.h"
#include "source/doc/doc_fib.h"
#include "source/doc/doc_font_table.h"
#include "source/doc/doc_piece_table.h"
#include "source/doc/doc_properties.h"
#include "source/doc/doc_style_sheet.h"
#include "source/doc/doc_table_state.h"
#include "source/encodings/code_page_table.h"
#include "source/paragraph_source.h"

namespace cardinex {

// The structures of a Word document that the walk through its text needs. The views point
// into the document's streams, which outlive the walk.
struct DocStructures {
    DocFib Fib;
    std::string_view WordDocument;
    DocPieceTable Pieces;
    DocStyleSheet Styles;
    std::vector<DocFont> Fonts;
    DocPropertyRuns CharacterRuns;
    DocPropertyRuns ParagraphRuns;
    std::vector<std::uint32_t> SectionEnds;  // character positions of section marks, sorted
};

// Walks the main text paragraph by paragraph in piece order into a ParagraphAssembler: finds
// a paragraph's mark first, takes the paragraph's properties from it, then gives each run of
// characters its font and visibility. Fields keep their results and lose their instructions;
// field nesting lives on a bounded stack, not on the call stack. Each paragraph's table marks
// go to a DocTableState, which places it in its cell.
class DocDocumentState {
public:
    static constexpr std::size_t kMaxFieldDepth = 64;

    explicit DocDocumentState(const DocStructures& document);

    ParagraphList Read();

private:
    struct TextPosition {
        std::size_t Piece = 0;
        std::uint32_t Cp = 0;
    };

    struct ParagraphFormatting {
        std::int32_t Style = 0;
        std::int32_t Alignment = alLeft;
        DocTableMarks Table;
        DocTableRow Row;  // for a row end mark
    };

    // What a run of characters looks like: font name ids per slot, hidden or not, the symbol
    // that stands for each of its characters, the code page of Word 6 text.
    struct RunFormatting {
        std::array<int, fsCount> Fonts{};
        bool Hidden = false;
        bool SameFont = true;
        int SymbolFont = -1;
        char32_t Symbol = 0;
        const CodePageTable* Table = nullptr;
    };

    std::uint32_t OffsetOf(const DocPiece& piece, std::uint32_t cp) const;
    char16_t CharacterAt(const TextPosition& position) const;
    bool IsParagraphMark(char16_t character, std::uint32_t cp) const;
    bool FindMark(TextPosition& position) const;
    ParagraphFormatting ParagraphFormatAt(const TextPosition& mark) const;
    RunFormatting RunFormat(const DocPropertyRun* run, const DocPiece& piece,
                            std::int32_t paragraphStyle) const;
    int FontId(std::int32_t ftc) const;

    void WalkText(TextPosition from, std::uint32_t to, const ParagraphFormatting& paragraph);
    void AppendCharacters(const DocPiece& piece, std::uint32_t cp, std::uint32_t count,
                          const RunFormatting& format);
    void AppendCharacter(char32_t character, const RunFormatting& format);
    void AppendCodePoint(char32_t character, int fontId);
    bool HandleControl(char16_t character, const RunFormatting& format);
    void EndParagraph(const TextPosition& mark, const ParagraphFormatting& paragraph);

    const DocStructures& document_;
    std::uint32_t textEnd_ = 0;
    std::vector<std::string> fontNames_;
    std::vector<int> fontIdOfFtc_;
    int noFontId_ = 0;

    std::vector<bool> fields_;  // open fields: true once past the separator
    std::size_t fieldsPastLimit_ = 0;
    std::size_t fieldInstructions_ = 0;  // open fields still in their instructions
    char16_t highSurrogate_ = 0;

    ParagraphAssembler assembler_{fontNames_};
    DocTableState tables_{assembler_.Tables()};
};

}  // namespace cardinex
