#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "source/docx/docx_xml_parser.h"

namespace cardinex {

// A part up to this size may be parsed into a tree: its tree then takes at most some hundred
// megabytes, whatever its markup.
constexpr std::size_t kMostTreePartBytes = std::size_t{32} << 20;

// Parses a copy of a part held whole into a tree, several times faster than expat streams it,
// and hands its content to the handler in document order, as the streaming parser would. The tree's
// parser checks less, so it takes only parts that are plainly well-formed UTF-8 XML: false, with
// nothing handed over, for a part larger than kMostTreePartBytes, in another encoding, with
// invalid UTF-8 or a NUL byte, with a reference other than the five named entities, with a
// document type declaration, or malformed; the streaming parser then reads it and says what is
// wrong. An exception thrown by the handler travels on.
bool ParseXmlTree(std::string_view bytes, const std::string& path, const std::string& part,
                  XmlPartHandler& handler);

// As ParseXmlTree, parsing the bytes where they stand, without a copy: the bytes are changed
// by the parse, also when it gives false.
bool ParseXmlTreeInPlace(std::string& bytes, const std::string& path, const std::string& part,
                         XmlPartHandler& handler);

}  // namespace cardinex
