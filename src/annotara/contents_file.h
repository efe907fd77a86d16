#pragma once

#include <string>

#include "commit/staged_files.h"
#include "core/law_content.h"
#include "core/status_sink.h"
#include "xml/xml_stream.h"

namespace cardinex::annotara {

// Stages "contents.xml" in the folder among the outputs (Windows-1251): root "parts" with the
// law number as "id", the title as "caption" and one nested "section" entry per unit after the
// title item, nested as the units' levels say. Reports progress for every unit, never reaching
// 100, and leaves the status lines alone. A unit more than one level deeper than the one before
// raises an Error; a failed save is a FileError naming the path.
void WriteContents(const LawContent& content, StatusSink& sink, const std::string& folder,
                   commit::StagedFiles& outputs);

// Fills a "section" entry just started: its "id", "caption" (the heading line), "version"
// (the revision note, when there is one) and "file" (the unit's section file, when it has one),
// in this order.
void WriteContentsEntry(xml::XmlStream& stream, const TContentItem& item, const std::string& id,
                        const std::string& sectionFile);

}  // namespace cardinex::annotara
