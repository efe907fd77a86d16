#include "epub/navigation.h"

#include <algorithm>

#include "core/book_title.h"
#include "epub/content_document.h"
#include "epub/xhtml_page.h"
#include "xml/tree.h"
#include "xml/xml_stream.h"
#include "xml/xml_writer.h"

namespace cardinex::epub {
namespace {

constexpr const char* kContentsHeading = "Оглавление";

std::string TitlePageLabel(const LawContent& content) {
    const std::string& caption = content.GetItem(0).Caption;
    return caption.empty() ? "Титульная страница" : caption;
}

std::string Link(const UnitNode& unit, const BookLayout& layout) {
    return layout.FileOfUnit.at(&unit) + "#" + unit.Id;
}

void WriteNavItemStart(xml::XmlStream& page, const std::string& label, const std::string& href) {
    page.StartElement("li");
    page.StartElement("a");
    page.Attribute("href", href);
    page.Text(label);
    page.EndElement();
}

void WriteNavUnits(xml::XmlStream& page, const std::vector<UnitNode>& units,
                   const BookLayout& layout) {
    for (const UnitNode& unit : units) {
        WriteNavItemStart(page, HeadingLine(*unit.Item), Link(unit, layout));
        if (!unit.Children.empty()) {
            page.StartElement("ol");
            WriteNavUnits(page, unit.Children, layout);
            page.EndElement();
        }
        page.EndElement();
    }
}

class NavMapWriter {
public:
    explicit NavMapWriter(const BookLayout& layout) : layout_(layout) {}

    // A navPoint's playOrder is its place in reading order, counted from 1 over the whole map.
    pugi::xml_node AppendPoint(pugi::xml_node parent, const std::string& label,
                               const std::string& source) {
        ++order_;
        pugi::xml_node point = parent.append_child("navPoint");
        xml::AppendAttribute(point, "id", "nav-point-" + std::to_string(order_));
        xml::AppendAttribute(point, "playOrder", std::to_string(order_));
        xml::AppendTextElement(point.append_child("navLabel"), "text", label);
        xml::AppendAttribute(point.append_child("content"), "src", source);
        return point;
    }

    void AppendUnits(pugi::xml_node parent, const std::vector<UnitNode>& units) {
        for (const UnitNode& unit : units) {
            const pugi::xml_node point =
                AppendPoint(parent, HeadingLine(*unit.Item), Link(unit, layout_));
            AppendUnits(point, unit.Children);
        }
    }

private:
    const BookLayout& layout_;
    int order_ = 0;
};

void AppendMeta(pugi::xml_node head, const char* name, const std::string& value) {
    pugi::xml_node meta = head.append_child("meta");
    meta.append_attribute("name").set_value(name);
    xml::AppendAttribute(meta, "content", value);
}

}  // namespace

std::string NavigationXhtml(const LawContent& content, const std::vector<UnitNode>& units,
                            const BookLayout& layout) {
    xml::XmlStream page(xml::OutputEncoding::oeUtf8, "");
    StartXhtmlPage(page, kContentsHeading);
    page.StartElement("nav");
    page.Attribute("epub:type", "toc");
    page.Attribute("id", "toc");
    page.TextElement("h1", kContentsHeading);
    page.StartElement("ol");
    WriteNavItemStart(page, TitlePageLabel(content), kTitlePageFile);
    page.EndElement();
    WriteNavUnits(page, units, layout);
    page.EndElement();
    page.EndElement();
    FinishXhtmlPage(page);
    return page.TakeBytes();
}

std::string NcxDocument(const LawContent& content, const std::vector<UnitNode>& units,
                        const BookLayout& layout, const std::string& identifier) {
    pugi::xml_document document;
    pugi::xml_node ncx = document.append_child("ncx");
    ncx.append_attribute("xmlns").set_value("http://www.daisy.org/z3986/2005/ncx/");
    ncx.append_attribute("version").set_value("2005-1");
    ncx.append_attribute("xml:lang").set_value("ru");
    pugi::xml_node head = ncx.append_child("head");
    AppendMeta(head, "dtb:uid", identifier);
    AppendMeta(head, "dtb:depth", std::to_string(std::max(1, TreeDepth(units))));
    AppendMeta(head, "dtb:totalPageCount", "0");
    AppendMeta(head, "dtb:maxPageNumber", "0");
    xml::AppendTextElement(ncx.append_child("docTitle"), "text", BookTitle(content));

    pugi::xml_node navMap = ncx.append_child("navMap");
    NavMapWriter writer(layout);
    writer.AppendPoint(navMap, TitlePageLabel(content), kTitlePageFile);
    writer.AppendUnits(navMap, units);
    return xml::SerializeDocument(document, xml::OutputEncoding::oeUtf8);
}

}  // namespace cardinex::epub
