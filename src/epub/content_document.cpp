/*
 * Writes the book's title page and its content documents as XHTML. ContentDocumentXhtml opens a
 * page, hands each part of the document to UnitWriter and closes the page. UnitWriter writes a
 * unit's heading, revision note and body, then recurses into its children when the part includes
 * them, reporting progress for each unit. Tables go through WriteTableMarkup with a callback that
 * writes each cell's lines the same way as the body's lines, recursing for tables nested in cells.
 */
#include "epub/content_document.h"

#include <algorithm>

#include "core/book_title.h"
#include "core/progress.h"
#include "epub/xhtml_page.h"
#include "xml/table_markup.h"
#include "xml/xml_stream.h"

namespace cardinex::epub {
namespace {

// XHTML has headings h1 to h6 only.
constexpr int kDeepestHeading = 6;

void WriteParagraph(xml::XmlStream& page, const std::string& line, const char* className) {
    page.StartElement("p");
    // An empty line gets the class "empty-line" and no text, and className is not used.
    if (line.empty()) {
        page.Attribute("class", "empty-line");
    } else {
        if (className) page.Attribute("class", className);
        page.Text(line);
    }
    page.EndElement();
}

void WriteLine(xml::XmlStream& page, const TContentItem& item, std::int32_t index) {
    const auto line = static_cast<std::size_t>(index);
    WriteParagraph(page, item.Lines[line],
                   item.IsRevisionNoteLine(line) ? "revision-note" : nullptr);
}

// Each line of a cell a paragraph, as in the unit's body; a table nested in a cell stays a
// table in it.
void WriteTable(xml::XmlStream& page, const BookTable& table, const TContentItem& item) {
    xml::WriteTableMarkup(page, table, [&](const BookCell& cell) {
        for (const CellPart& part : cell.Parts) {
            // A non-negative Line is an index into item.Lines; otherwise Table is an index into
            // cell.Tables.
            if (part.Line >= 0) {
                WriteLine(page, item, part.Line);
            } else {
                WriteTable(page, cell.Tables[static_cast<std::size_t>(part.Table)], item);
            }
        }
    });
}

class UnitWriter {
public:
    UnitWriter(xml::XmlStream& page, const BookLayout& layout, std::int32_t itemCount,
               const BookTables& tables, StatusSink& sink)
        : page_(page), layout_(layout), itemCount_(itemCount), tables_(tables), sink_(sink) {}

    void Write(const UnitNode& unit, bool withChildren) {
        const TContentItem& item = *unit.Item;
        // Progress follows the unit's position in the content list, out of itemCount items.
        sink_.ShowProgress(ProgressPercent(unit.Index, itemCount_));
        const std::string& heading = layout_.Of(unit).Heading;
        sink_.ShowSubStatus(heading);

        // Worked: level 0 gives h1, level 5 gives h6 without a class, and level 7 gives h6 with
        // the class "level-7".
        const int rank = std::clamp(item.Level + 1, 1, kDeepestHeading);
        page_.StartElement("h" + std::to_string(rank));
        page_.Attribute("id", unit.Id);
        if (item.Level + 1 > kDeepestHeading) {
            page_.Attribute("class", "level-" + std::to_string(item.Level));
        }
        page_.Text(heading);
        page_.EndElement();
        if (!item.RevisionNote.empty()) {
            WriteParagraph(page_, item.RevisionNote, "revision-note");
        }
        // ForEachBodyPart is given this unit's tables, found by its index, with one callback for a
        // line and one for a table run.
        ForEachBodyPart(
            item, tables_.Of(unit.Index), [&](std::int32_t line) { WriteLine(page_, item, line); },
            [&](const TableRun& run) { WriteTable(page_, run.Table, item); });
        if (!withChildren) return;
        for (const UnitNode& child : unit.Children) Write(child, true);
    }

private:
    xml::XmlStream& page_;
    const BookLayout& layout_;
    std::int32_t itemCount_;
    const BookTables& tables_;
    StatusSink& sink_;
};

}  // namespace

std::string TitlePageXhtml(const LawContent& content) {
    const TContentItem& titleItem = content.GetItem(0);
    xml::XmlStream page(xml::OutputEncoding::oeUtf8, "");
    StartXhtmlPage(page, BookTitle(content));
    page.StartElement("section");
    page.Attribute("epub:type", "titlepage");
    page.Attribute("class", "title-page");
    // Each line of the title item (item 0) becomes a paragraph; an empty line is marked as one.
    for (const std::string& line : titleItem.Lines) WriteParagraph(page, line, nullptr);
    page.EndElement();
    FinishXhtmlPage(page);
    return page.TakeBytes();
}

std::string ContentDocumentXhtml(const ContentDocument& contentDocument, const BookLayout& layout,
                                 std::int32_t itemCount, const BookTables& tables, StatusSink& sink,
                                 std::string room) {
    xml::XmlStream page(xml::OutputEncoding::oeUtf8, "");
    // The earlier document's bytes become the stream's buffer, so their memory is used again.
    page.ReuseRoom(std::move(room));
    StartXhtmlPage(page, contentDocument.Title);
    UnitWriter writer(page, layout, itemCount, tables, sink);
    for (const DocumentPart& part : contentDocument.Parts) {
        writer.Write(*part.Unit, part.WithChildren);
    }
    FinishXhtmlPage(page);
    return page.TakeBytes();
}

}  // namespace cardinex::epub
