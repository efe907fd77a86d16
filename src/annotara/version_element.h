#pragma once

#include <pugixml.hpp>

#include "core/content_item.h"

namespace cardinex::annotara {

// Appends "version" with the unit's revision note, trimmed of U+0000 to U+0020 at both ends,
// when the note is not empty; the contents entry and the section file carry it alike.
void AppendRevisionNote(pugi::xml_node parent, const TContentItem& item);

}  // namespace cardinex::annotara
