/*
 * Emits a unit's revision note as a trimmed "version" element, skipping empty notes.
 */
#include "annotara/version_element.h"

#include "core/text.h"

namespace cardinex::annotara {

void WriteRevisionNote(xml::XmlStream& stream, const TContentItem& item) {
    if (item.RevisionNote.empty()) return;
    stream.TextElement("version", Trim(item.RevisionNote));
}

}  // namespace cardinex::annotara
