/*
 * Stages a law's Annotara files in shares for parallel threads: share 0 writes contents.xml and
 * reports status, and each share stages the section files whose place modulo Count equals its
 * Index.
 */
#include "annotara/save_to_annotara.h"

#include "annotara/contents_file.h"
#include "annotara/file_names.h"
#include "annotara/section_file.h"
#include "annotara/unit_walk.h"

namespace cardinex::annotara {

void SaveToAnnotara(const LawContent& content, StatusSink& sink, const std::string& folder,
                    commit::StagedFiles& outputs, FileShare share) {
    IdleStatusSink silent;
    StatusSink& status = share.Index == 0 ? sink : silent;
    status.ShowStatus("Сохранение в формате Annotara ...");
    status.ShowSubStatus("");
    if (share.Index == 0) WriteContents(content, status, folder, outputs);
    unsigned place = 0;
    ForEachUnit(
        content, status,
        [&](const TContentItem& item, const std::string& id, const std::string& sectionFile) {
            // place advances only for units that have a section file, because of the
            // short-circuit; with Count 3, share 1 writes the second, fifth and eighth files.
            if (sectionFile.empty() || place++ % share.Count != share.Index) return;
            WriteSectionFile(folder, sectionFile, id, item, status, outputs);
        });
    status.ShowProgress(100);
}

std::vector<std::string> AnnotaraFileNames(const LawContent& content) {
    std::vector<std::string> names{std::string(kContentsFileName)};
    for (std::string& name : SectionFileNames(content)) {
        // The title item and units without body lines have empty names and are skipped.
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace cardinex::annotara
