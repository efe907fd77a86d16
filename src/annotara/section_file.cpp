#include "annotara/section_file.h"

#include <pugixml.hpp>

#include "annotara/file_names.h"
#include "annotara/version_element.h"
#include "xml/tree.h"
#include "xml/xml_writer.h"

namespace cardinex::annotara {
namespace {

void AppendBodyLine(pugi::xml_node text, const std::string& line) {
    if (line.empty()) {
        text.append_child("empty-line");
    } else {
        xml::AppendTextElement(text, IsRevisionNote(line) ? "version" : "p", line);
    }
}

}  // namespace

void WriteSectionFile(const std::string& folder, const std::string& fileName, const std::string& id,
                      const TContentItem& item, StatusSink& sink, xml::StagedFiles& outputs) {
    sink.ShowSubStatus(HeadingLine(item));
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("section");
    xml::AppendAttribute(root, "id", id);
    xml::AppendTextElement(root, "caption", item.Caption);
    AppendRevisionNote(root, item);
    pugi::xml_node text = root.append_child("text");
    for (const std::string& line : item.Lines) AppendBodyLine(text, line);
    xml::AppendTextElement(root, "comments", "");
    xml::SaveDocument(document, PathInFolder(folder, fileName), xml::OutputEncoding::oeWindows1251,
                      outputs);
}

}  // namespace cardinex::annotara
