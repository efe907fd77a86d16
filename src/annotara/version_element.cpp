#include "annotara/version_element.h"

#include "core/text.h"
#include "xml/tree.h"

namespace cardinex::annotara {

void AppendRevisionNote(pugi::xml_node parent, const TContentItem& item) {
    if (item.RevisionNote.empty()) return;
    xml::AppendTextElement(parent, "version", Trim(item.RevisionNote));
}

}  // namespace cardinex::annotara
