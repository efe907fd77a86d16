/*
 * Walks the content list once, skipping the title item at index 0, and passes each unit with its
 * identifier and section file name to the visitor.
 */
#include "annotara/unit_walk.h"

#include <vector>

#include "annotara/file_names.h"
#include "core/progress.h"
#include "core/section_id.h"

namespace cardinex::annotara {

void ForEachUnit(const LawContent& content, StatusSink& sink, const UnitVisitor& visit) {
    SectionIdPath ids(content.LawNumber);
    const std::vector<std::string> sectionFiles = SectionFileNames(content);
    for (std::int32_t i = 1; i < content.ItemCount(); ++i) {
        sink.ShowProgress(ProgressPercent(i, content.ItemCount()));
        const TContentItem& item = content.GetItem(i);
        // Must run for each unit in order, because the identifiers build on those of the units
        // before.
        const std::string id = ids.Next(item);
        visit(item, id, sectionFiles[static_cast<std::size_t>(i)]);
    }
}

}  // namespace cardinex::annotara
