#include "annotara/contents_file.h"

#include "annotara/file_names.h"
#include "annotara/unit_walk.h"
#include "annotara/version_element.h"
#include "core/error.h"

namespace cardinex::annotara {

void WriteContents(const LawContent& content, StatusSink& sink, const std::string& folder,
                   commit::StagedFiles& outputs) {
    const std::string path = PathInFolder(folder, kContentsFileName);
    xml::XmlStream stream(xml::OutputEncoding::oeWindows1251, path);
    stream.StartElement("parts");
    stream.Attribute("id", content.LawNumber);
    stream.TextElement("caption", content.LawTitle);

    // An entry of level L goes into the most recent open entry of level L - 1 (the root for
    // level 0): the entries of level L and deeper are closed first, so a stale entry of an
    // earlier branch never receives one.
    std::size_t openEntries = 0;
    ForEachUnit(
        content, sink,
        [&](const TContentItem& item, const std::string& id, const std::string& sectionFile) {
            const auto level = static_cast<std::size_t>(item.Level);
            if (level > openEntries) {
                throw Error(HeadingLine(item) + ": nesting level " + std::to_string(item.Level) +
                            " is more than one level deeper than the unit before it");
            }
            for (; openEntries > level; --openEntries) stream.EndElement();
            stream.StartElement("section");
            ++openEntries;
            WriteContentsEntry(stream, item, id, sectionFile);
        });
    for (; openEntries > 0; --openEntries) stream.EndElement();
    stream.EndElement();
    stream.Finish();
    outputs.Stage(path, stream.TakeBytes());
}

void WriteContentsEntry(xml::XmlStream& stream, const TContentItem& item, const std::string& id,
                        const std::string& sectionFile) {
    stream.Attribute("id", id);
    stream.TextElement("caption", HeadingLine(item));
    WriteRevisionNote(stream, item);
    if (!sectionFile.empty()) stream.TextElement("file", sectionFile);
}

}  // namespace cardinex::annotara
