#pragma once

#include <string>
#include <string_view>

#include "core/content_item.h"

namespace cardinex::annotara {

inline constexpr std::string_view kContentsFileName = "contents.xml";

// "section_", the unit's own number, ".xml": "5.1" gives "section_5_1.xml". Besides ".", every
// character that could lead out of the folder or that a file system refuses (/ \ : * ? " < > |
// and U+0000 to U+001F) becomes "_", since the number comes from the document.
std::string SectionFileName(const TContentItem& item);

// The path of a file in the target folder.
std::string PathInFolder(const std::string& folder, std::string_view fileName);

}  // namespace cardinex::annotara
