#pragma once

#include <cstddef>
#include <string_view>

namespace cardinex {

// What the HTML parser reports, in document order. Element names are in lower case. Every
// element that starts also ends, those the page leaves open or closes out of order included.
class HtmlEventHandler {
public:
    virtual ~HtmlEventHandler() = default;

    // The attributes as libxml2 gives them: name and value after name and value, then a null
    // name; a value is null where the attribute is written without one ("<td nowrap>").
    virtual void StartElement(std::string_view name, const char* const* attributes) = 0;
    virtual void EndElement() = 0;
    // Text with its entities decoded, in pieces; the raw text of script and style as well.
    virtual void Text(std::string_view text) = 0;
    // A processing instruction, such as the XML declaration's "xml" with its data.
    virtual void ProcessingInstruction(std::string_view /*target*/, std::string_view /*data*/) {}
    // Told every few megabytes how many bytes of the page are left to read.
    virtual void BytesLeft(std::size_t /*bytes*/) {}
    // True once the handler needs no more: the parsing then stops.
    virtual bool Done() const { return false; }
};

// Parses a page, in UTF-8 without a byte-order mark, as libxml2's HTML parser does:
// forgivingly, closing what the page leaves open, without looking at the network and without
// acting on the encoding the page declares. False where some bytes are not UTF-8 after all:
// the parser then reads those after them as Latin-1, so what it reported is not the page's
// text. An exception that the handler raises stops the parsing and is raised again here.
bool ParseHtml(std::string_view utf8, HtmlEventHandler& handler);

}  // namespace cardinex
