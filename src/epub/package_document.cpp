#include "epub/package_document.h"

#include "core/book_title.h"
#include "epub/content_document.h"
#include "epub/navigation.h"
#include "epub/xhtml_page.h"
#include "xml/tree.h"
#include "xml/xml_writer.h"

namespace cardinex::epub {
namespace {

constexpr const char* kXhtmlType = "application/xhtml+xml";
constexpr const char* kBookIdAttribute = "book-id";

pugi::xml_node AppendItem(pugi::xml_node manifest, const std::string& id, const std::string& href,
                          const char* mediaType) {
    pugi::xml_node item = manifest.append_child("item");
    xml::AppendAttribute(item, "id", id);
    xml::AppendAttribute(item, "href", href);
    item.append_attribute("media-type").set_value(mediaType);
    return item;
}

void AppendSpineItem(pugi::xml_node spine, const std::string& id) {
    xml::AppendAttribute(spine.append_child("itemref"), "idref", id);
}

// A content document's manifest id: its file name without ".xhtml".
std::string ItemId(const std::string& fileName) { return fileName.substr(0, fileName.rfind('.')); }

}  // namespace

std::string ContainerXml() {
    pugi::xml_document document;
    pugi::xml_node container = document.append_child("container");
    container.append_attribute("version").set_value("1.0");
    container.append_attribute("xmlns").set_value(
        "urn:oasis:names:tc:opendocument:xmlns:container");
    pugi::xml_node rootfile = container.append_child("rootfiles").append_child("rootfile");
    rootfile.append_attribute("full-path").set_value(kPackagePath);
    rootfile.append_attribute("media-type").set_value("application/oebps-package+xml");
    return xml::SerializeDocument(document, xml::OutputEncoding::oeUtf8);
}

std::string CoverFileName(const CoverPicture& cover) { return "cover." + cover.Extension; }

std::string PackageDocument(const LawContent& content, const BookLayout& layout,
                            const std::optional<CoverPicture>& cover, const std::string& identifier,
                            ConversionTime modified) {
    pugi::xml_document document;
    pugi::xml_node package = document.append_child("package");
    package.append_attribute("xmlns").set_value("http://www.idpf.org/2007/opf");
    package.append_attribute("version").set_value("3.0");
    package.append_attribute("unique-identifier").set_value(kBookIdAttribute);
    package.append_attribute("xml:lang").set_value("ru");

    pugi::xml_node metadata = package.append_child("metadata");
    metadata.append_attribute("xmlns:dc").set_value("http://purl.org/dc/elements/1.1/");
    xml::AppendTextElement(metadata, "dc:identifier", identifier)
        .append_attribute("id")
        .set_value(kBookIdAttribute);
    xml::AppendTextElement(metadata, "dc:title", BookTitle(content));
    xml::AppendTextElement(metadata, "dc:language", "ru");
    xml::AppendTextElement(metadata, "meta", IsoDateTime(modified))
        .append_attribute("property")
        .set_value("dcterms:modified");
    if (cover) {
        // The EPUB 2 way of naming the cover, which older readers still look for.
        pugi::xml_node meta = metadata.append_child("meta");
        meta.append_attribute("name").set_value("cover");
        meta.append_attribute("content").set_value("cover-image");
    }

    pugi::xml_node manifest = package.append_child("manifest");
    AppendItem(manifest, "nav", kNavigationFile, kXhtmlType)
        .append_attribute("properties")
        .set_value("nav");
    AppendItem(manifest, "ncx", kNcxFile, "application/x-dtbncx+xml");
    AppendItem(manifest, "style", kStylesheetFile, "text/css");
    if (cover) {
        AppendItem(manifest, "cover-image", CoverFileName(*cover), cover->MediaType.c_str())
            .append_attribute("properties")
            .set_value("cover-image");
    }
    AppendItem(manifest, ItemId(kTitlePageFile), kTitlePageFile, kXhtmlType);
    for (const ContentDocument& contentDocument : layout.Documents) {
        AppendItem(manifest, ItemId(contentDocument.FileName), contentDocument.FileName,
                   kXhtmlType);
    }

    pugi::xml_node spine = package.append_child("spine");
    spine.append_attribute("toc").set_value("ncx");
    AppendSpineItem(spine, ItemId(kTitlePageFile));
    for (const ContentDocument& contentDocument : layout.Documents) {
        AppendSpineItem(spine, ItemId(contentDocument.FileName));
    }
    return xml::SerializeDocument(document, xml::OutputEncoding::oeUtf8);
}

}  // namespace cardinex::epub
