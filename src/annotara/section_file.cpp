#include "annotara/section_file.h"

#include "annotara/file_names.h"
#include "annotara/version_element.h"
#include "xml/xml_stream.h"

namespace cardinex::annotara {
namespace {

// A section of more text than this (a law of one giant paragraph) is streamed into its file, so
// that it is never held whole beside the text it is made of; a smaller one is staged whole, so
// that a file that holds its bytes already is kept.
constexpr std::size_t kStreamedSectionBytes = std::size_t{4} << 20;

std::size_t TextBytes(const TContentItem& item) {
    std::size_t bytes = item.Caption.size() + item.RevisionNote.size();
    for (const std::string& line : item.Lines) bytes += line.size();
    return bytes;
}

void WriteSection(xml::XmlStream& stream, const std::string& id, const TContentItem& item) {
    stream.StartElement("section");
    stream.Attribute("id", id);
    stream.TextElement("caption", item.Caption);
    WriteRevisionNote(stream, item);
    stream.StartElement("text");
    for (std::size_t index = 0; index < item.Lines.size(); ++index) {
        const std::string& line = item.Lines[index];
        if (line.empty()) {
            stream.EmptyElement("empty-line");
        } else {
            stream.TextElement(item.IsRevisionNoteLine(index) ? "version" : "p", line);
        }
    }
    stream.EndElement();
    stream.TextElement("comments", "");
    stream.EndElement();
    stream.Finish();
}

}  // namespace

void WriteSectionFile(const std::string& folder, const std::string& fileName, const std::string& id,
                      const TContentItem& item, StatusSink& sink, commit::StagedFiles& outputs) {
    sink.ShowSubStatus(HeadingLine(item));
    const std::string path = PathInFolder(folder, fileName);
    if (TextBytes(item) > kStreamedSectionBytes) {
        outputs.StageStream(path, [&](const commit::StagedFiles::ByteWriter& write) {
            xml::XmlStream stream(xml::OutputEncoding::oeWindows1251, path, write);
            WriteSection(stream, id, item);
        });
        return;
    }
    xml::XmlStream stream(xml::OutputEncoding::oeWindows1251, path);
    WriteSection(stream, id, item);
    outputs.Stage(path, stream.TakeBytes());
}

}  // namespace cardinex::annotara
