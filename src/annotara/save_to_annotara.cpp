#include "annotara/save_to_annotara.h"

#include "annotara/contents_file.h"
#include "annotara/file_names.h"
#include "annotara/section_file.h"
#include "core/progress.h"
#include "core/section_id.h"

namespace cardinex::annotara {

void SaveToAnnotara(const LawContent& content, StatusSink& sink, const std::string& folder,
                    xml::StagedFiles& outputs) {
    sink.ShowStatus("Сохранение в формате Annotara ...");
    sink.ShowSubStatus("");
    WriteContents(content, sink, folder, outputs);

    // Every unit moves the identifier path on, also one without a file: its number is part of
    // the identifiers of the units inside it.
    SectionIdPath ids(content.LawNumber);
    const std::vector<std::string> sectionFiles = SectionFileNames(content);
    for (std::int32_t i = 1; i < content.ItemCount(); ++i) {
        sink.ShowProgress(ProgressPercent(i, content.ItemCount()));
        const TContentItem& item = content.GetItem(i);
        const std::string id = ids.Next(item);
        const std::string& fileName = sectionFiles[static_cast<std::size_t>(i)];
        if (!fileName.empty()) WriteSectionFile(folder, fileName, id, item, sink, outputs);
    }
    sink.ShowProgress(100);
}

std::vector<std::string> AnnotaraFileNames(const LawContent& content) {
    std::vector<std::string> names{std::string(kContentsFileName)};
    for (std::string& name : SectionFileNames(content)) {
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace cardinex::annotara
