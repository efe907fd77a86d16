#pragma once

#include <pugixml.hpp>
#include <string_view>

namespace cardinex::epub {

inline constexpr const char* kStylesheetFile = "style.css";

// Starts an XHTML page of the book in the document: the root "html" in the XHTML namespace with
// the EPUB operations namespace under the prefix epub, Russian as its language, a head with the
// title and the book's stylesheet. Returns the empty "body".
pugi::xml_node StartXhtmlPage(pugi::xml_document& document, std::string_view title);

}  // namespace cardinex::epub
