#include "epub/content_document.h"

#include <algorithm>

#include "core/book_title.h"
#include "core/progress.h"
#include "epub/xhtml_page.h"
#include "xml/tree.h"
#include "xml/xml_writer.h"

namespace cardinex::epub {
namespace {

constexpr int kDeepestHeading = 6;

pugi::xml_node AppendParagraph(pugi::xml_node parent, const std::string& line,
                               const char* className) {
    pugi::xml_node paragraph =
        line.empty() ? parent.append_child("p") : xml::AppendTextElement(parent, "p", line);
    if (line.empty()) className = "empty-line";
    if (className) paragraph.append_attribute("class").set_value(className);
    return paragraph;
}

class UnitWriter {
public:
    UnitWriter(pugi::xml_node body, std::int32_t itemCount, StatusSink& sink)
        : body_(body), itemCount_(itemCount), sink_(sink) {}

    void Write(const UnitNode& unit, bool withChildren) {
        const TContentItem& item = *unit.Item;
        sink_.ShowProgress(ProgressPercent(unit.Index, itemCount_));
        const std::string heading = HeadingLine(item);
        sink_.ShowSubStatus(heading);

        const int rank = std::clamp(item.Level + 1, 1, kDeepestHeading);
        const std::string tag = "h" + std::to_string(rank);
        pugi::xml_node headingElement = xml::AppendTextElement(body_, tag.c_str(), heading);
        xml::AppendAttribute(headingElement, "id", unit.Id);
        if (item.Level + 1 > kDeepestHeading) {
            const std::string className = "level-" + std::to_string(item.Level);
            headingElement.append_attribute("class").set_value(className.c_str());
        }
        if (!item.RevisionNote.empty()) {
            AppendParagraph(body_, item.RevisionNote, "revision-note");
        }
        for (const std::string& line : item.Lines) {
            AppendParagraph(body_, line, IsRevisionNote(line) ? "revision-note" : nullptr);
        }
        if (!withChildren) return;
        for (const UnitNode& child : unit.Children) Write(child, true);
    }

private:
    pugi::xml_node body_;
    std::int32_t itemCount_;
    StatusSink& sink_;
};

}  // namespace

std::string TitlePageXhtml(const LawContent& content) {
    const TContentItem& titleItem = content.GetItem(0);
    pugi::xml_document document;
    pugi::xml_node section = StartXhtmlPage(document, BookTitle(content)).append_child("section");
    section.append_attribute("epub:type").set_value("titlepage");
    section.append_attribute("class").set_value("title-page");
    for (const std::string& line : titleItem.Lines) AppendParagraph(section, line, nullptr);
    return xml::SerializeDocument(document, xml::OutputEncoding::oeUtf8);
}

std::string ContentDocumentXhtml(const ContentDocument& contentDocument, std::int32_t itemCount,
                                 StatusSink& sink) {
    pugi::xml_document document;
    UnitWriter writer(StartXhtmlPage(document, contentDocument.Title), itemCount, sink);
    for (const DocumentPart& part : contentDocument.Parts) {
        writer.Write(*part.Unit, part.WithChildren);
    }
    return xml::SerializeDocument(document, xml::OutputEncoding::oeUtf8);
}

}  // namespace cardinex::epub
