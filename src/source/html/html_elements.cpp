/*
 * Maps a lower-case element name to how a browser's default style sheet treats that element. Small
 * constexpr helpers each start from a default HtmlElement and set one or two fields, and they fill
 * a table sorted by name. HtmlElementNamed looks names up in that table by binary search. A name
 * not in the table gets a default-constructed HtmlElement: Inline, with every flag off and no
 * table part.
 */
#include "source/html/html_elements.h"

#include <algorithm>
#include <array>
#include <utility>

namespace cardinex {
namespace {

using enum HtmlElementKind;

// Sets only the kind and TakesAlign, so every other field keeps its default; for example, "p" is
// Block(Paragraph, true) and "hr" is Block(Container).
constexpr HtmlElement Block(HtmlElementKind kind, bool takesAlign = false) {
    HtmlElement element;
    element.Kind = kind;
    element.TakesAlign = takesAlign;
    return element;
}

// A Container with Centred set; TakesAlign stays false here.
constexpr HtmlElement Centre() {
    HtmlElement element = Block(Container);
    element.Centred = true;
    return element;
}

constexpr HtmlElement Preformatted() {
    HtmlElement element = Block(Container);
    element.Preformatted = true;
    return element;
}

// Kind stays Inline, so the text of sup runs on with the text around it and is only marked as
// superscript.
constexpr HtmlElement Superscript() {
    HtmlElement element;
    element.Superscript = true;
    return element;
}

// The align attribute of a table places the table, not its text; that of its rows, cells and
// row groups aligns their text.
constexpr HtmlElement TablePart(HtmlElementKind kind, HtmlTablePart part) {
    // The kind comes from the caller: cells are Paragraph, while tables, row groups and rows are
    // Container.
    HtmlElement element = Block(kind, part != HtmlTablePart::Table);
    element.TablePart = part;
    return element;
}

// Hidden, so its text never becomes a paragraph; the flag marks that text as CSS.
constexpr HtmlElement StyleSheet() {
    HtmlElement element = Block(Hidden);
    element.StyleSheet = true;
    return element;
}

// Sorted by name, for a binary search.
constexpr std::array<std::pair<std::string_view, HtmlElement>, 57> kElements = {{
    {"address", Block(Container)},
    {"article", Block(Container)},
    {"aside", Block(Container)},
    {"blockquote", Block(Container)},
    {"body", Block(Container)},
    {"br", Block(LineBreak)},
    {"caption", Block(Paragraph, true)},
    {"center", Centre()},
    {"dd", Block(Paragraph)},
    {"details", Block(Container)},
    {"dialog", Block(Container)},
    {"dir", Block(Container)},
    {"div", Block(Container, true)},
    {"dl", Block(Container)},
    {"dt", Block(Paragraph)},
    {"fieldset", Block(Container)},
    {"figcaption", Block(Container)},
    {"figure", Block(Container)},
    {"footer", Block(Container)},
    {"form", Block(Container)},
    {"h1", Block(Paragraph, true)},
    {"h2", Block(Paragraph, true)},
    {"h3", Block(Paragraph, true)},
    {"h4", Block(Paragraph, true)},
    {"h5", Block(Paragraph, true)},
    {"h6", Block(Paragraph, true)},
    {"head", Block(Hidden)},
    {"header", Block(Container)},
    {"hr", Block(Container)},
    {"html", Block(Container)},
    {"legend", Block(Container)},
    {"li", Block(Paragraph)},
    {"listing", Preformatted()},
    {"main", Block(Container)},
    {"menu", Block(Container)},
    {"nav", Block(Container)},
    {"noscript", Block(Hidden)},
    {"ol", Block(Container)},
    {"p", Block(Paragraph, true)},
    {"plaintext", Preformatted()},
    {"pre", Preformatted()},
    {"script", Block(Hidden)},
    {"section", Block(Container)},
    {"style", StyleSheet()},
    {"summary", Block(Container)},
    {"sup", Superscript()},
    {"table", TablePart(Container, HtmlTablePart::Table)},
    {"tbody", TablePart(Container, HtmlTablePart::RowGroup)},
    {"td", TablePart(Paragraph, HtmlTablePart::Cell)},
    {"template", Block(Hidden)},
    {"tfoot", TablePart(Container, HtmlTablePart::RowGroup)},
    {"th", TablePart(Paragraph, HtmlTablePart::HeadingCell)},
    {"thead", TablePart(Container, HtmlTablePart::HeadingRowGroup)},
    {"title", Block(Hidden)},
    {"tr", TablePart(Container, HtmlTablePart::Row)},
    {"ul", Block(Container)},
    {"xmp", Preformatted()},
}};
// std::lower_bound needs ascending names, so an entry added out of order stops the build instead
// of silently failing lookups.
static_assert(std::is_sorted(kElements.begin(), kElements.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; }));

}  // namespace

// lower_bound gives the first entry whose name is not less than the key, and only an exact match
// counts. For example, "span" lands on "style", and "zz" sorts past "xmp" to end(); both give the
// Inline default.
HtmlElement HtmlElementNamed(std::string_view name) {
    const auto found =
        std::lower_bound(kElements.begin(), kElements.end(), name,
                         [](const auto& entry, std::string_view key) { return entry.first < key; });
    return found != kElements.end() && found->first == name ? found->second : HtmlElement{};
}

}  // namespace cardinex
