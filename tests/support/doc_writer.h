#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compound_file_writer.h"
#include "source/paragraph_source.h"

namespace cardinex::testing {

// A run of text with its character sprms. Its paragraph sprms and paragraph style apply to
// the paragraphs whose marks (U+000D, U+0007) lie in the run.
struct DocWriterRun {
    std::u16string Text;
    std::string CharacterSprms;
    std::string ParagraphSprms;
    std::uint16_t ParagraphStyle = 0;
};

struct DocWriterStyle {
    std::uint16_t BasedOn = 0x0FFF;  // none
    bool Character = false;
    std::string ParagraphSprms;
    std::string CharacterSprms;
};

// What the writer puts into a Word 97 document: one piece holding the main text, the disk
// pages of its runs and paragraphs, the style sheet, the font table, and what some tests ask
// for besides.
struct DocWriterDocument {
    std::vector<std::string> Fonts;          // names in ftc order
    std::vector<std::uint8_t> FontCharsets;  // by ftc; 0 where missing
    std::vector<DocWriterStyle> Styles;      // by istd; none: one plain paragraph style
    std::uint16_t DefaultFont = 0;           // the style sheet's default for every slot
    std::vector<DocWriterRun> Runs;
    std::u16string TextAfterMain;              // after ccpText: notes, headers, text boxes
    bool EightBit = false;                     // one 8-bit piece, as Word writes Latin-only text
    std::string PieceSprms;                    // a property group named by the piece's Prm
    std::uint16_t PiecePrm = 0;                // a Prm holding one sprm, when there is no group
    std::vector<std::uint32_t> SectionStarts;  // character positions of sections 2, 3 ...
    bool Encrypted = false;
    bool Word6 = false;  // Word 6 layout: fixed FIB, one-byte sprms, 8-bit text in Windows-1251
    std::uint16_t Language = 0x0409;
};

// Word 97 sprms: the code and its operand, little-endian.
std::string DocSprm(std::uint16_t code, std::uint32_t operand, int operandSize);
// Word 6 sprms: a one-byte code and its operand.
std::string Word6Sprm(std::uint8_t code, std::uint32_t operand, int operandSize);

// A cell of a table row as the row's table properties define it: its width in twips and the
// flags of its descriptor.
struct DocWriterCell {
    std::int16_t Width = 1000;
    std::uint16_t Flags = 0;
};
constexpr std::uint16_t kDocFirstMerged = 0x0001;  // the first of cells merged across
constexpr std::uint16_t kDocMerged = 0x0002;       // merged with the cell before it
constexpr std::uint16_t kDocVerticalFirst = 0x0060;
constexpr std::uint16_t kDocVerticalMerged = 0x0020;  // merged with the cell above it

// Table paragraphs as Word 97 and later write them. The last paragraph of a cell at a table
// depth: its text, then the cell mark at depth 1; at depth 2 and deeper, a paragraph mark and
// the flag that ends a nested cell. And a row's end mark with the row's table properties and,
// after them, the sprms given. Word 97 marks table paragraphs alone; nested ones give their
// depth as well.
DocWriterRun DocCellRun(std::u16string text, int depth = 1);
DocWriterRun DocRowEndRun(const std::vector<DocWriterCell>& cells, int depth = 1,
                          const std::string& moreTableSprms = {});
// The same as Word 6 writes them, at depth 1 only.
DocWriterRun Word6CellRun(std::u16string text);
DocWriterRun Word6RowEndRun(const std::vector<DocWriterCell>& cells);

// The streams of the document, by name ("WordDocument", "1Table").
std::vector<std::pair<std::string, std::string>> DocStreams(const DocWriterDocument& document);

inline std::string WriteDoc(const DocWriterDocument& document) {
    return WriteCompoundFile(DocStreams(document));
}

// A document with the paragraphs' texts, fonts (all slots) and alignments, one run each.
DocWriterDocument DocOfParagraphs(const std::vector<SourceParagraph>& paragraphs);

}  // namespace cardinex::testing
