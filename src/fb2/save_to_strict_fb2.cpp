/*
 * Streams a PreparedBook as strict FB2 inside one StageStream callback: the root with its
 * namespaces, the description, the body and the optional cover binary, in that order.
 * SectionWriter walks the unit tree recursively and takes each unit's tables from BookTables by
 * the unit's index. WriteBodyLines lets ForEachBodyPart interleave plain lines with table markup.
 * Progress is reported per unit as its index against the item count.
 */
#include "fb2/save_to_strict_fb2.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/book_tables.h"
#include "core/book_title.h"
#include "core/maker_info.h"
#include "core/progress.h"
#include "core/section_id.h"
#include "core/unit_tree.h"
#include "fb2/base64.h"
#include "fb2/namespaces.h"
#include "xml/table_markup.h"
#include "xml/xml_stream.h"

namespace cardinex::fb2 {
namespace {

// The file is written as a stream, element by element, like the classic one.

void WriteAuthor(xml::XmlStream& stream, const char* first, const char* last) {
    // The author of title-info is written with a first name followed by a last name.
    stream.StartElement("author");
    stream.TextElement("first-name", first);
    stream.TextElement("last-name", last);
    stream.EndElement();
}

// A line as a "p", an empty one as an "empty-line", as the classic file writes them.
void WriteLine(xml::XmlStream& stream, const std::string& line) {
    // An empty line becomes an "empty-line" element rather than an empty "p".
    if (line.empty()) {
        stream.EmptyElement("empty-line");
    } else {
        stream.TextElement("p", line);
    }
}

void WriteLines(xml::XmlStream& stream, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) WriteLine(stream, line);
}

// A cell of the schema holds text and inline markup only: its lines, and those of the tables
// nested in it row by row, follow one another parted by CR LF, the line end that a manual line
// break within a paragraph also becomes.
void WriteCellText(xml::XmlStream& stream, const BookCell& cell,
                   const std::vector<std::string>& lines, bool& first) {
    for (const CellPart& part : cell.Parts) {
        if (part.Line < 0) {
            for (const BookRow& row : cell.Tables[static_cast<std::size_t>(part.Table)].Rows) {
                for (const BookCell& nested : row.Cells)
                    WriteCellText(stream, nested, lines, first);
            }
            continue;
        }
        // The separator goes before every piece except the first of the outermost cell.
        if (!first) stream.Text("\r\n");
        stream.Text(lines[static_cast<std::size_t>(part.Line)]);
        first = false;
    }
}

// A unit's lines, its tables in the place of their lines.
void WriteBodyLines(xml::XmlStream& stream, const TContentItem& item,
                    std::span<const TableRun> tables) {
    // The first callback receives the index of a plain line, the second a run of lines that forms
    // a table.
    ForEachBodyPart(
        item, tables, [&](std::int32_t line) { WriteLine(stream, item.Lines[line]); },
        [&](const TableRun& run) {
            xml::WriteTableMarkup(stream, run.Table, [&](const BookCell& cell) {
                // The flag is reset for each top-level cell, so no cell's text starts with a CR
                // LF.
                bool first = true;
                WriteCellText(stream, cell, item.Lines, first);
            });
        });
}

// Title-info is written as genre, author, book-title, coverpage, lang, src-lang. Document-info is
// written as author, program-used, date, id, version.
void WriteDescription(xml::XmlStream& stream, const LawContent& content,
                      const std::optional<CoverPicture>& cover, ConversionTime time) {
    stream.StartElement("description");

    stream.StartElement("title-info");
    stream.TextElement("genre", "sci_juris");
    WriteAuthor(stream, "РФ", "Законы");
    stream.TextElement("book-title", BookTitle(content));
    if (cover) {
        stream.StartElement("coverpage");
        stream.StartElement("image");
        // This reference must equal the binary's id written in SaveToStrictFB2; both are built as
        // "cover." plus the extension.
        stream.Attribute("l:href", "#cover." + cover->Extension);
        stream.EndElement();
        stream.EndElement();
    }
    stream.TextElement("lang", "ru");
    stream.TextElement("src-lang", "ru");
    stream.EndElement();

    // The schema wants a first and a last name or a nickname; the maker is known by address.
    stream.StartElement("document-info");
    stream.StartElement("author");
    stream.TextElement("nickname", kMakerWebAddress);
    stream.TextElement("email", kMakerEmail);
    stream.EndElement();
    stream.TextElement("program-used", "Cardinex");
    // The same date string serves as the value attribute and as the element's text.
    const std::string date = IsoDate(time);
    stream.StartElement("date");
    stream.Attribute("value", date);
    stream.Text(date);
    stream.EndElement();
    stream.TextElement("id", kIdPrefix + content.LawNumber);
    stream.TextElement("version", "1.0");
    stream.EndElement();

    stream.EndElement();
}

// Writes one unit and, recursively, its children as nested sections, reporting progress and the
// heading line for each unit.
class SectionWriter {
public:
    SectionWriter(xml::XmlStream& stream, StatusSink& sink, std::int32_t itemCount,
                  const BookTables& tables)
        : stream_(stream), sink_(sink), itemCount_(itemCount), tables_(tables) {}

    void Write(const UnitNode& unit) {
        const TContentItem& item = *unit.Item;
        // The progress uses the unit's index among all items, so nested units advance it as they
        // are reached.
        sink_.ShowProgress(ProgressPercent(unit.Index, itemCount_));
        stream_.StartElement("section");
        stream_.Attribute("id", unit.Id);

        const std::string heading = HeadingLine(item);
        sink_.ShowSubStatus(heading);
        stream_.StartElement("title");
        stream_.TextElement("p", heading);
        // The revision note is wrapped in a "p", because a title holds paragraphs and not a bare
        // "emphasis".
        if (!item.RevisionNote.empty()) {
            stream_.StartElement("p");
            stream_.TextElement("emphasis", item.RevisionNote);
            stream_.EndElement();
        }
        stream_.EndElement();

        // The tables that belong to this unit, looked up by its item index.
        const std::span<const TableRun> tables = tables_.Of(unit.Index);
        // A leaf unit holds paragraphs directly. When it has no lines, the "empty-line" keeps the
        // section from ending with its title.
        if (unit.Children.empty()) {
            WriteBodyLines(stream_, item, tables);
            if (item.Lines.empty()) stream_.EmptyElement("empty-line");
        } else {
            // A unit with children puts its own lines in an annotation, and writes the annotation
            // only when there are lines.
            if (!item.Lines.empty()) {
                stream_.StartElement("annotation");
                WriteBodyLines(stream_, item, tables);
                stream_.EndElement();
            }
            // The recursion depth equals the nesting depth of the units.
            for (const UnitNode& child : unit.Children) Write(child);
        }
        stream_.EndElement();
    }

private:
    xml::XmlStream& stream_;
    StatusSink& sink_;
    std::int32_t itemCount_;
    const BookTables& tables_;
};

void WriteBody(xml::XmlStream& stream, const PreparedBook& book, StatusSink& sink) {
    const LawContent& content = book.Content;
    const std::vector<UnitNode>& units = book.Units;
    stream.StartElement("body");
    stream.StartElement("title");
    WriteLines(stream, content.GetItem(0).Lines);
    stream.EndElement();
    // The schema wants at least one section in the body.
    if (units.empty()) {
        stream.StartElement("section");
        stream.EmptyElement("empty-line");
        stream.EndElement();
    }
    // When the placeholder was written, units is empty and the loop below writes nothing more.
    SectionWriter writer(stream, sink, content.ItemCount(), book.Tables);
    for (const UnitNode& unit : units) writer.Write(unit);
    stream.EndElement();
}

}  // namespace

void SaveToStrictFB2(const PreparedBook& book, StatusSink& sink, const std::string& fileName,
                     ConversionTime conversionTime, commit::StagedFiles& outputs) {
    sink.ShowStatus("Сохранение в строгом формате FictionBook2 ...");
    sink.ShowSubStatus("");
    const std::optional<CoverPicture>& cover = book.Cover;

    // The whole document is written inside the callback that StageStream receives.
    outputs.StageStream(fileName, [&](const commit::StagedFiles::ByteWriter& write) {
        xml::XmlStream stream(xml::OutputEncoding::oeUtf8, fileName, write);
        stream.StartElement("FictionBook");
        stream.Attribute("xmlns:l", kXLinkNamespace);
        stream.Attribute("xmlns", kFictionBookNamespace);
        WriteDescription(stream, book.Content, cover, conversionTime);
        WriteBody(stream, book, sink);
        if (cover) {
            stream.StartElement("binary");
            stream.Attribute("content-type", cover->MediaType);
            stream.Attribute("id", "cover." + cover->Extension);
            // EncodeBase64 is used here, padded, unlike the classic file's unpadded cover data.
            stream.Text(EncodeBase64(cover->Bytes));
            stream.EndElement();
        }
        stream.EndElement();
        // Finish is called only after the root element is closed.
        stream.Finish();
    });
    // Progress reaches 100 only once StageStream has returned.
    sink.ShowProgress(100);
}

}  // namespace cardinex::fb2
