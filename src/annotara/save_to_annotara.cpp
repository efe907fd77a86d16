#include "annotara/save_to_annotara.h"

#include "annotara/contents_file.h"
#include "annotara/section_file.h"
#include "core/progress.h"
#include "core/section_id.h"

namespace cardinex::annotara {

void SaveToAnnotara(const TLawContent& content, StatusSink& sink, const std::string& folder) {
    sink.ShowStatus("Сохранение в формате Annotara ...");
    sink.ShowSubStatus("");
    WriteContents(content, sink, folder);

    // Every unit moves the identifier path on, also one without a file: its number is part of
    // the identifiers of the units inside it.
    SectionIdPath ids(content.LawNumber);
    for (std::int32_t i = 1; i < content.ItemCount(); ++i) {
        sink.ShowProgress(ProgressPercent(i, content.ItemCount()));
        const TContentItem& item = content.GetItem(i);
        const std::string id = ids.Next(item);
        if (!item.Lines.empty()) WriteSectionFile(folder, id, item, sink);
    }
    sink.ShowProgress(100);
}

}  // namespace cardinex::annotara
