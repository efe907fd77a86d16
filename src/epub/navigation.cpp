/*
 * Builds the book's two tables of contents from one unit tree: an XHTML nav page and an NCX
 * document. Both put the title page first and then walk the units depth first, taking each unit's
 * heading and link from the layout's entry for it. The XHTML walk nests a child list inside each
 * item. NavMapWriter nests navPoints directly and numbers them in reading order across a whole
 * map, so each NCX needs exactly one writer.
 */
#include "epub/navigation.h"

#include <algorithm>

#include "core/book_title.h"
#include "epub/content_document.h"
#include "epub/xhtml_page.h"
#include "xml/xml_stream.h"

namespace cardinex::epub {
namespace {

constexpr const char* kContentsHeading = "Оглавление";

std::string TitlePageLabel(const LawContent& content) {
    // Item 0's caption labels the title page, and an empty caption falls back to a fixed label.
    const std::string& caption = content.GetItem(0).Caption;
    return caption.empty() ? "Титульная страница" : caption;
}

// Leaves the li open so that the caller can nest a child list before closing it.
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
        const UnitEntry& entry = layout.Of(unit);
        WriteNavItemStart(page, entry.Heading, entry.Link);
        if (!unit.Children.empty()) {
            page.StartElement("ol");
            WriteNavUnits(page, unit.Children, layout);
            page.EndElement();
        }
        // Closes the li opened by WriteNavItemStart, after any child list.
        page.EndElement();
    }
}

class NavMapWriter {
public:
    NavMapWriter(xml::XmlStream& ncx, const BookLayout& layout) : ncx_(ncx), layout_(layout) {}

    // A navPoint's playOrder is its place in reading order, counted from 1 over the whole map.
    // The point is left open for its children.
    void StartPoint(const std::string& label, const std::string& source) {
        // The counter is incremented before use, so the first point gets playOrder 1 and id
        // nav-point-1, the next gets 2, and so on.
        ++order_;
        ncx_.StartElement("navPoint");
        const std::string order = std::to_string(order_);
        ncx_.Attribute("id", "nav-point-" + order);
        ncx_.Attribute("playOrder", order);
        ncx_.StartElement("navLabel");
        ncx_.TextElement("text", label);
        ncx_.EndElement();
        ncx_.StartElement("content");
        ncx_.Attribute("src", source);
        ncx_.EndElement();
    }

    void WriteUnits(const std::vector<UnitNode>& units) {
        for (const UnitNode& unit : units) {
            const UnitEntry& entry = layout_.Of(unit);
            StartPoint(entry.Heading, entry.Link);
            // Children are written before the parent point closes, so they nest inside it and take
            // the next playOrder numbers.
            WriteUnits(unit.Children);
            ncx_.EndElement();
        }
    }

private:
    xml::XmlStream& ncx_;
    const BookLayout& layout_;
    int order_ = 0;
};

void WriteMeta(xml::XmlStream& ncx, const char* name, const std::string& value) {
    ncx.StartElement("meta");
    ncx.Attribute("name", name);
    ncx.Attribute("content", value);
    ncx.EndElement();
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
    // The title page item has no children, so it is closed at once.
    page.EndElement();
    WriteNavUnits(page, units, layout);
    page.EndElement();
    page.EndElement();
    FinishXhtmlPage(page);
    return page.TakeBytes();
}

std::string NcxDocument(const LawContent& content, const std::vector<UnitNode>& units,
                        const BookLayout& layout, const std::string& identifier) {
    xml::XmlStream ncx(xml::OutputEncoding::oeUtf8, "");
    ncx.StartElement("ncx");
    ncx.Attribute("xmlns", "http://www.daisy.org/z3986/2005/ncx/");
    ncx.Attribute("version", "2005-1");
    ncx.Attribute("xml:lang", "ru");
    ncx.StartElement("head");
    WriteMeta(ncx, "dtb:uid", identifier);
    // The max keeps the depth at 1 even when TreeDepth gives 0, because the title page point still
    // forms one level.
    WriteMeta(ncx, "dtb:depth", std::to_string(std::max(1, TreeDepth(units))));
    WriteMeta(ncx, "dtb:totalPageCount", "0");
    WriteMeta(ncx, "dtb:maxPageNumber", "0");
    ncx.EndElement();
    ncx.StartElement("docTitle");
    ncx.TextElement("text", BookTitle(content));
    ncx.EndElement();

    ncx.StartElement("navMap");
    NavMapWriter writer(ncx, layout);
    // The title page point takes playOrder 1 and is closed at once, so the units are numbered from
    // 2.
    writer.StartPoint(TitlePageLabel(content), kTitlePageFile);
    ncx.EndElement();
    writer.WriteUnits(units);
    ncx.EndElement();
    ncx.EndElement();
    ncx.Finish();
    return ncx.TakeBytes();
}

}  // namespace cardinex::epub
