#pragma once

#include <string_view>

#include "xml/xml_stream.h"

namespace cardinex::epub {

inline constexpr const char* kStylesheetFile = "style.css";

// Starts an XHTML page of the book on the stream: the root "html" in the XHTML namespace with
// the EPUB operations namespace under the prefix epub, Russian as its language, a head with the
// title and the book's stylesheet, and the body left open for the page's content.
void StartXhtmlPage(xml::XmlStream& page, std::string_view title);

// Closes the body and the root, and finishes the page.
void FinishXhtmlPage(xml::XmlStream& page);

}  // namespace cardinex::epub
