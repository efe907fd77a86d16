#pragma once

// The writer of Cardinex's output files from a pugixml tree, in the layout of xml_stream.h.
//
// The tree holds one root element and, below it, only elements and text (a declaration node in
// the tree is skipped; the writer places its own); anything else raises an Error. It holds no
// whitespace-only formatting nodes: the writer makes the layout.

#include <pugixml.hpp>
#include <string>

#include "xml/xml_stream.h"

namespace cardinex::xml {

// The whole document as the bytes of the file.
std::string SerializeDocument(const pugi::xml_document& document, OutputEncoding encoding);

}  // namespace cardinex::xml
