#include "annotara/contents_file.h"

#include <vector>

#include "annotara/file_names.h"
#include "annotara/version_element.h"
#include "core/error.h"
#include "core/progress.h"
#include "core/section_id.h"
#include "xml/tree.h"
#include "xml/xml_writer.h"

namespace cardinex::annotara {

void WriteContents(const LawContent& content, StatusSink& sink, const std::string& folder,
                   xml::StagedFiles& outputs) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("parts");
    xml::AppendAttribute(root, "id", content.LawNumber);
    xml::AppendTextElement(root, "caption", content.LawTitle);

    // parents[L] receives the entries of level L: the root, then the most recent entry of each
    // level above. Cutting it back at every entry keeps a stale entry of an earlier branch from
    // ever receiving one.
    std::vector<pugi::xml_node> parents{root};
    SectionIdPath ids(content.LawNumber);
    const std::vector<std::string> sectionFiles = SectionFileNames(content);
    for (std::int32_t i = 1; i < content.ItemCount(); ++i) {
        sink.ShowProgress(ProgressPercent(i, content.ItemCount()));
        const TContentItem& item = content.GetItem(i);
        const std::string id = ids.Next(item);
        const auto level = static_cast<std::size_t>(item.Level);
        if (level >= parents.size()) {
            throw Error(HeadingLine(item) + ": nesting level " + std::to_string(item.Level) +
                        " is more than one level deeper than the unit before it");
        }
        pugi::xml_node entry = parents[level].append_child("section");
        parents.resize(level + 1);
        parents.push_back(entry);
        WriteContentsEntry(entry, item, id, sectionFiles[static_cast<std::size_t>(i)]);
    }
    xml::SaveDocument(document, PathInFolder(folder, kContentsFileName),
                      xml::OutputEncoding::oeWindows1251, outputs);
}

void WriteContentsEntry(pugi::xml_node element, const TContentItem& item, const std::string& id,
                        const std::string& sectionFile) {
    xml::AppendAttribute(element, "id", id);
    xml::AppendTextElement(element, "caption", HeadingLine(item));
    AppendRevisionNote(element, item);
    if (!sectionFile.empty()) xml::AppendTextElement(element, "file", sectionFile);
}

}  // namespace cardinex::annotara
