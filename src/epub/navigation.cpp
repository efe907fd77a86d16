#include "epub/navigation.h"

#include <algorithm>

#include "core/book_title.h"
#include "epub/content_document.h"
#include "epub/xhtml_page.h"
#include "xml/tree.h"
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

void AppendNavItem(pugi::xml_node list, const std::string& label, const std::string& href) {
    pugi::xml_node anchor = xml::AppendTextElement(list.append_child("li"), "a", label);
    xml::AppendAttribute(anchor, "href", href);
}

void AppendNavUnits(pugi::xml_node list, const std::vector<UnitNode>& units,
                    const BookLayout& layout) {
    for (const UnitNode& unit : units) {
        AppendNavItem(list, HeadingLine(*unit.Item), Link(unit, layout));
        if (!unit.Children.empty()) {
            AppendNavUnits(list.last_child().append_child("ol"), unit.Children, layout);
        }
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
    pugi::xml_document document;
    pugi::xml_node nav = StartXhtmlPage(document, kContentsHeading).append_child("nav");
    nav.append_attribute("epub:type").set_value("toc");
    nav.append_attribute("id").set_value("toc");
    xml::AppendTextElement(nav, "h1", kContentsHeading);
    pugi::xml_node list = nav.append_child("ol");
    AppendNavItem(list, TitlePageLabel(content), kTitlePageFile);
    AppendNavUnits(list, units, layout);
    return xml::SerializeDocument(document, xml::OutputEncoding::oeUtf8);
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
