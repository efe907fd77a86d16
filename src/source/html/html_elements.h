#pragma once

#include <cstdint>
#include <string_view>

namespace cardinex {

// What an element does to the text around it.
enum class HtmlElementKind : std::uint8_t {
    Inline,     // text runs through it: span, a, b, font, and every element not named here
    Paragraph,  // a block whose text is a paragraph, an empty one when it holds none: p, li, td
    Container,  // a block whose own runs of text are paragraphs: div, table, body, pre
    LineBreak,  // br
    Hidden,     // head, script, style, title, noscript, template: none of it is text
};

// What an element is of a table's structure.
enum class HtmlTablePart : std::uint8_t {
    None,
    Table,            // table
    RowGroup,         // tbody, tfoot
    HeadingRowGroup,  // thead: its rows are the table's heading
    Row,              // tr
    Cell,             // td
    HeadingCell,      // th
};

// An element as a browser's default style sheet treats it.
struct HtmlElement {
    HtmlElementKind Kind = HtmlElementKind::Inline;
    bool TakesAlign = false;    // the align attribute aligns its text (p, div, td, tr ...)
    bool Centred = false;       // center
    bool Preformatted = false;  // pre, listing, xmp, plaintext
    bool Superscript = false;   // sup
    bool StyleSheet = false;    // style: its text is CSS
    HtmlTablePart TablePart = HtmlTablePart::None;
};

// The element of that name, in lower case as the parser gives it.
HtmlElement HtmlElementNamed(std::string_view name);

}  // namespace cardinex
