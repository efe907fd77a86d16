#pragma once

#include "core/content_item.h"
#include "xml/xml_stream.h"

namespace cardinex::annotara {

// Writes "version" with the unit's revision note, trimmed of U+0000 to U+0020 at both ends,
// when the note is not empty; the contents entry and the section file carry it alike.
void WriteRevisionNote(xml::XmlStream& stream, const TContentItem& item);

}  // namespace cardinex::annotara
