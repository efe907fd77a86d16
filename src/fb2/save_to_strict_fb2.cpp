#include "fb2/save_to_strict_fb2.h"

#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "core/book_title.h"
#include "core/cover_picture.h"
#include "core/file_bytes.h"
#include "core/maker_info.h"
#include "core/progress.h"
#include "core/unit_tree.h"
#include "fb2/base64.h"
#include "fb2/fiction_book.h"
#include "xml/tree.h"
#include "xml/xml_writer.h"

namespace cardinex::fb2 {
namespace {

void AppendAuthor(pugi::xml_node parent, const char* first, const char* last) {
    pugi::xml_node author = parent.append_child("author");
    xml::AppendTextElement(author, "first-name", first);
    xml::AppendTextElement(author, "last-name", last);
}

// Each line a "p", an empty one an "empty-line", as the classic file writes them.
void AppendLines(pugi::xml_node parent, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (line.empty()) {
            parent.append_child("empty-line");
        } else {
            xml::AppendTextElement(parent, "p", line);
        }
    }
}

void AppendDescription(pugi::xml_node root, const LawContent& content,
                       const std::optional<CoverPicture>& cover, ConversionTime time) {
    pugi::xml_node description = root.append_child("description");

    pugi::xml_node titleInfo = description.append_child("title-info");
    xml::AppendTextElement(titleInfo, "genre", "sci_juris");
    AppendAuthor(titleInfo, "РФ", "Законы");
    xml::AppendTextElement(titleInfo, "book-title", BookTitle(content));
    if (cover) {
        pugi::xml_node image = titleInfo.append_child("coverpage").append_child("image");
        xml::AppendAttribute(image, "l:href", "#cover." + cover->Extension);
    }
    xml::AppendTextElement(titleInfo, "lang", "ru");
    xml::AppendTextElement(titleInfo, "src-lang", "ru");

    // The schema wants a first and a last name or a nickname; the maker is known by address.
    pugi::xml_node documentInfo = description.append_child("document-info");
    pugi::xml_node author = documentInfo.append_child("author");
    xml::AppendTextElement(author, "nickname", kMakerWebAddress);
    xml::AppendTextElement(author, "email", kMakerEmail);
    xml::AppendTextElement(documentInfo, "program-used", "Cardinex");
    const std::string date = IsoDate(time);
    xml::AppendAttribute(xml::AppendTextElement(documentInfo, "date", date), "value", date);
    xml::AppendTextElement(documentInfo, "id", kIdPrefix + content.LawNumber);
    xml::AppendTextElement(documentInfo, "version", "1.0");
}

class SectionWriter {
public:
    SectionWriter(StatusSink& sink, std::int32_t itemCount) : sink_(sink), itemCount_(itemCount) {}

    void Append(pugi::xml_node parent, const UnitNode& unit) {
        const TContentItem& item = *unit.Item;
        sink_.ShowProgress(ProgressPercent(unit.Index, itemCount_));
        pugi::xml_node section = parent.append_child("section");
        xml::AppendAttribute(section, "id", unit.Id);

        const std::string heading = HeadingLine(item);
        sink_.ShowSubStatus(heading);
        pugi::xml_node title = section.append_child("title");
        xml::AppendTextElement(title, "p", heading);
        if (!item.RevisionNote.empty()) {
            xml::AppendTextElement(title.append_child("p"), "emphasis", item.RevisionNote);
        }

        if (unit.Children.empty()) {
            AppendLines(section, item.Lines);
            if (item.Lines.empty()) section.append_child("empty-line");
            return;
        }
        if (!item.Lines.empty()) AppendLines(section.append_child("annotation"), item.Lines);
        for (const UnitNode& child : unit.Children) Append(section, child);
    }

private:
    StatusSink& sink_;
    std::int32_t itemCount_;
};

void AppendBody(pugi::xml_node root, const LawContent& content, const std::vector<UnitNode>& units,
                StatusSink& sink) {
    pugi::xml_node body = root.append_child("body");
    AppendLines(body.append_child("title"), content.GetItem(0).Lines);
    // The schema wants at least one section in the body.
    if (units.empty()) body.append_child("section").append_child("empty-line");
    SectionWriter writer(sink, content.ItemCount());
    for (const UnitNode& unit : units) writer.Append(body, unit);
}

}  // namespace

void SaveToStrictFB2(const LawContent& content, StatusSink& sink, const std::string& fileName,
                     const std::string& coverFileName, ConversionTime conversionTime,
                     xml::StagedFiles& outputs) {
    sink.ShowStatus("Сохранение в строгом формате FictionBook2 ...");
    sink.ShowSubStatus("");
    const std::vector<UnitNode> units = BuildUnitTree(content, kIdPrefix);
    std::optional<CoverPicture> cover;
    if (IsExistingFile(coverFileName)) cover = ReadCoverPicture(coverFileName);

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("FictionBook");
    root.append_attribute("xmlns:l").set_value(kXLinkNamespace);
    root.append_attribute("xmlns").set_value(kFictionBookNamespace);
    AppendDescription(root, content, cover, conversionTime);
    AppendBody(root, content, units, sink);
    if (cover) {
        pugi::xml_node binary = xml::AppendTextElement(root, "binary", EncodeBase64(cover->Bytes));
        binary.append_attribute("content-type").set_value(cover->MediaType.c_str());
        xml::AppendAttribute(binary, "id", "cover." + cover->Extension);
    }
    xml::SaveDocument(document, fileName, xml::OutputEncoding::oeUtf8, outputs);
    sink.ShowProgress(100);
}

}  // namespace cardinex::fb2
