#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/law_content.h"

namespace cardinex::annotara {

inline constexpr std::string_view kContentsFileName = "contents.xml";

// The section file of each item of the content list, by index: "" for the title item and for
// every unit without body lines. A unit's name is "section_", its own number and ".xml"
// ("5.1" gives "section_5_1.xml"); besides ".", every character that could lead out of the
// folder or that a file system refuses (/ \ : * ? " < > |, U+0000 to U+001F and U+007F) becomes
// "_", since the number comes from the document. A number too long for a file name is cut at a
// character boundary, so that the name fits 255 bytes together with the suffix of a staged
// temporary. In the order of the list the first unit keeps its name; a later unit whose name is
// already taken gets "~2", "~3", ... before ".xml", the first one still free, so that no unit's
// file replaces another's. The contents file and the section files both take their names from
// here.
std::vector<std::string> SectionFileNames(const LawContent& content);

// The path of a file in the target folder.
std::string PathInFolder(const std::string& folder, std::string_view fileName);

}  // namespace cardinex::annotara
