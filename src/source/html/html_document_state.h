#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "source/assembly/paragraph_assembler.h"
#include "source/assembly/paragraph_list.h"
#include "source/html/css_style.h"
#include "source/html/html_elements.h"
#include "source/html/html_sax.h"
#include "source/html/html_tables.h"

namespace cardinex {

// Builds a page's paragraphs from the parser's events, as a browser lays the text out: a
// paragraph for each block's own run of text, blanks collapsed, <br> a manual line break, each
// line of preformatted text a paragraph; alignment and font from the align attribute and the
// page's CSS, inherited; hidden elements give nothing. A superscript of digits right after a
// digit ("Статья 104<sup>1</sup>") reads as the number it is part of: "Статья 104.1". Each
// paragraph names the table cell it stands in (html_tables.h says how).
class HtmlDocumentState : public HtmlEventHandler {
public:
    // The page's length in bytes bounds the cells its rowspans may cover.
    explicit HtmlDocumentState(std::size_t pageBytes);

    void StartElement(std::string_view name, const char* const* attributes) override;
    void EndElement() override;
    void Text(std::string_view text) override;
    void BytesLeft(std::size_t bytes) override { assembler_.SetMostTextLeft(bytes); }

    // Ends the last paragraph and gives every paragraph built.
    ParagraphList Finish();

private:
    // An open element, with what it passes on to those inside it.
    struct Frame {
        HtmlElementKind Kind = HtmlElementKind::Container;
        bool StyleSheet = false;
        bool Hidden = false;
        bool Preformatted = false;
        bool Superscript = false;
        bool AfterDigit = false;  // a superscript that starts right after a digit
        HtmlTablePart TablePart = HtmlTablePart::None;  // what it is of a table, if anything
        std::int32_t Alignment = alLeft;
        int Font = 0;
        std::size_t Block = 0;             // the frame of the block that holds its text
        std::size_t ParagraphsBefore = 0;  // the paragraphs ended before it started
        std::size_t TextStart = 0;         // the paragraph's length then
    };

    Frame FrameOf(std::string_view name, const HtmlElement& element, const char* const* attributes);
    int FontId(const std::string& name);

    void ShowLessThan();
    void Show(std::string_view text);
    void AppendCollapsed(std::string_view text);
    void AppendPreformatted(std::string_view text);
    void Append(std::string_view text);
    void EndRun();
    void EndLine();
    void RaiseNumber(const Frame& superscript);

    std::vector<std::string> fontNames_;
    std::unordered_map<std::string, int> fontIds_;
    ParagraphAssembler assembler_;
    HtmlTables tables_;
    CssStyleSheet styles_;
    std::string styleText_;
    std::vector<Frame> frames_;

    int lastFont_ = 0;               // the font of the text appended last
    bool atLineStart_ = true;        // blanks here are not text
    bool pendingSpace_ = false;      // blanks passed since the last text, to show as one
    std::size_t pendingBreaks_ = 0;  // line breaks to put before the next text
    bool skipNewline_ = false;       // a newline right after <pre> is not a line of it
    bool lessThan_ = false;          // a "<" that starts no tag, not yet shown
    bool inComment_ = false;         // in a "<!...>" that the parser took for text
};

}  // namespace cardinex
