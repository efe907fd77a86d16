#include "fb2/save_to_fb2.h"

#include <optional>

#include "core/error.h"
#include "core/file_bytes.h"
#include "core/maker_info.h"
#include "core/progress.h"
#include "core/section_id.h"
#include "core/web_address.h"
#include "fb2/classic_cover.h"
#include "fb2/namespaces.h"
#include "xml/xml_stream.h"

namespace cardinex::fb2 {
namespace {

// The file is written as a stream, element by element in document order, so that a code of tens
// of megabytes never stands whole in memory, neither as a tree nor as bytes.

// Each line a "p", or the element of its style; an empty one an "empty-line".
void WriteLine(xml::XmlStream& stream, const std::string& line, const char* element = "p") {
    if (line.empty()) {
        stream.EmptyElement("empty-line");
    } else {
        stream.TextElement(element, line);
    }
}

void WriteAuthor(xml::XmlStream& stream, const char* first, const char* secondElement,
                 const std::string& second) {
    stream.StartElement("author");
    stream.TextElement("first-name", first);
    stream.TextElement(secondElement, second);
    stream.EndElement();
}

void WriteDescription(xml::XmlStream& stream, const LawContent& content, bool withCover) {
    stream.StartElement("description");

    stream.StartElement("title-info");
    stream.TextElement("genre", "sci_juris");
    stream.TextElement("lang", "ru");
    stream.TextElement("src-lang", "ru");
    WriteAuthor(stream, "РФ", "last-name", "Законы");
    stream.StartElement("book-title");
    for (const std::string& line : content.GetItem(0).Lines) WriteLine(stream, line);
    stream.EndElement();
    if (withCover) {
        stream.StartElement("coverpage");
        stream.StartElement("image");
        stream.Attribute("l:href", std::string("#") + kClassicCoverId);
        stream.EndElement();
        stream.EndElement();
    }
    stream.EndElement();

    stream.StartElement("document-info");
    stream.TextElement("id", kIdPrefix + content.LawNumber);
    stream.TextElement("program-used", "Cardinex");
    WriteAuthor(stream, WebAddressHost(kMakerWebAddress).c_str(), "email", kMakerEmail);
    stream.EndElement();

    stream.EndElement();
}

// The sections of the body, nested by level: opening a section at a level closes the open ones
// at that level and deeper, so a unit always lands in the section that precedes it in the law.
void WriteSections(xml::XmlStream& stream, const LawContent& content, StatusSink& sink) {
    SectionIdPath ids(content.LawNumber);
    std::int32_t openLevels = 0;  // sections open below the body
    const std::int32_t n = content.ItemCount();
    for (std::int32_t i = 1; i < n; ++i) {
        sink.ShowProgress(ProgressPercent(i, n));
        const TContentItem& item = content.GetItem(i);
        const std::string id = kIdPrefix + ids.Next(item);  // checks the level's range
        if (item.Level > openLevels) {
            throw Error(HeadingLine(item) + ": level " + std::to_string(item.Level) +
                        " has no enclosing unit at level " + std::to_string(item.Level - 1));
        }
        for (; openLevels > item.Level; --openLevels) stream.EndElement();
        stream.StartElement("section");
        ++openLevels;
        stream.Attribute("id", id);
        const std::string titleText = HeadingLine(item);
        stream.StartElement("title");
        WriteLine(stream, titleText);
        sink.ShowSubStatus(titleText);
        if (!item.RevisionNote.empty()) WriteLine(stream, item.RevisionNote, "emphasis");
        stream.EndElement();
        for (const std::string& line : item.Lines) WriteLine(stream, line);
    }
    for (; openLevels > 0; --openLevels) stream.EndElement();
}

}  // namespace

void SaveToFB2(const LawContent& content, StatusSink& sink, const std::string& fileName,
               const std::string& coverFileName, commit::StagedFiles& outputs) {
    sink.ShowStatus("Сохранение в формате FictionBook2 ...");
    sink.ShowSubStatus("");
    // An empty name or a name of nothing (or of a folder) means no cover.
    std::optional<std::string> cover;
    if (IsExistingFile(coverFileName)) cover = ClassicCoverData(coverFileName);

    outputs.StageStream(fileName, [&](const commit::StagedFiles::ByteWriter& write) {
        xml::XmlStream stream(xml::OutputEncoding::oeUtf8, fileName, write);
        stream.StartElement("FictionBook");
        // The default namespace is declared by a plain attribute: every element below the root
        // is then in the FictionBook namespace without a prefix.
        stream.Attribute("xmlns:l", kXLinkNamespace);
        stream.Attribute("xmlns", kFictionBookNamespace);
        WriteDescription(stream, content, cover.has_value());
        stream.StartElement("body");
        WriteSections(stream, content, sink);
        stream.EndElement();
        if (cover) {
            stream.StartElement("binary");
            stream.Attribute("content-type", kClassicCoverType);
            stream.Attribute("id", kClassicCoverId);
            stream.Text(*cover);
            stream.EndElement();
        }
        stream.EndElement();
        stream.Finish();
    });
    sink.ShowProgress(100);
}

}  // namespace cardinex::fb2
