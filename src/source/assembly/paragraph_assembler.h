#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "source/assembly/paragraph_list.h"
#include "source/assembly/table_builder.h"
#include "source/paragraph_source.h"

namespace cardinex {

// Builds the paragraphs of the main text. Fonts are given as ids into a list of font names
// (one id per distinct name), so that two font numbers with one name count as one font. A
// paragraph's font is the one shared by all its characters and its paragraph mark; when they
// differ, its name is empty, as the office suite reports for a mixed range.
//
// A paragraph's text grows by doubling, which for a long one would hold the old and the new
// buffer at once and leave the old ones in the heap. A reader that knows how much text the rest
// of its input can make at most says so from time to time (SetMostTextLeft); a paragraph that
// is long by then gets a buffer for all of it, once, which never moves. Only the pages written
// take memory.
class ParagraphAssembler {
public:
    explicit ParagraphAssembler(const std::vector<std::string>& fontNames)
        : fontNames_(fontNames) {}

    // The text of the paragraph being built, for appending characters in the given font.
    // Call it only when at least one character follows.
    std::string& TextInFont(int fontId) {
        MergeFont(fontId);
        return text_;
    }

    // The most bytes of text the input not yet read can add. Told again later, the bound is
    // at most what is left of the earlier one, and the buffer already holds it.
    void SetMostTextLeft(std::size_t bytes);

    bool HasText() const { return !text_.empty(); }
    // The text of the paragraph being built.
    std::string_view Text() const { return text_; }
    std::size_t Count() const { return paragraphs_.Size(); }

    // Ends the paragraph with a mark in the given font and the given alignment, in the table
    // cell that the tables have open, if any.
    void EndParagraph(int markFontId, std::int32_t alignment);

    // The tables of the document, which the reader opens and closes as it meets them.
    TableBuilder& Tables() { return tables_; }

    // The paragraphs built, compactly held, with the font names and the tables they name.
    ParagraphList TakeList();

    // The paragraphs built, one SourceParagraph each, and then their tables.
    std::vector<SourceParagraph> TakeParagraphs();
    std::vector<TableShape> TakeTables() { return tables_.Take(); }

private:
    static constexpr int kNoFont = -1;
    static constexpr int kMixedFonts = -2;
    // A text this long gets its buffer for the rest of the input: a paragraph is seldom so long.
    static constexpr std::size_t kLongText = std::size_t{1} << 20;

    void MergeFont(int fontId) {
        if (font_ == kNoFont)
            font_ = fontId;
        else if (font_ != fontId)
            font_ = kMixedFonts;
    }

    const std::vector<std::string>& fontNames_;
    ParagraphList paragraphs_;
    TableBuilder tables_;
    std::string text_;
    int font_ = kNoFont;
};

}  // namespace cardinex
