#include "annotara/section_file.h"

#include "annotara/file_names.h"
#include "annotara/version_element.h"
#include "xml/xml_stream.h"

namespace cardinex::annotara {

void WriteSectionFile(const std::string& folder, const std::string& fileName, const std::string& id,
                      const TContentItem& item, StatusSink& sink, xml::StagedFiles& outputs) {
    sink.ShowSubStatus(HeadingLine(item));
    const std::string path = PathInFolder(folder, fileName);
    xml::XmlStream stream(xml::OutputEncoding::oeWindows1251, path);
    stream.StartElement("section");
    stream.Attribute("id", id);
    stream.TextElement("caption", item.Caption);
    WriteRevisionNote(stream, item);
    stream.StartElement("text");
    for (const std::string& line : item.Lines) {
        if (line.empty()) {
            stream.EmptyElement("empty-line");
        } else {
            stream.TextElement(IsRevisionNote(line) ? "version" : "p", line);
        }
    }
    stream.EndElement();
    stream.TextElement("comments", "");
    stream.EndElement();
    stream.Finish();
    outputs.Stage(path, stream.TakeBytes());
}

}  // namespace cardinex::annotara
