/*
 * Writes the two XML files that tell a reader how the book is put together: the container file,
 * which points to the package document, and the package document itself. PackageDocument writes
 * metadata, then a manifest naming every file of the book with its media type, then a spine giving
 * the reading order. The manifest and the spine both derive each content document's id from its
 * file name through ItemId, so every itemref matches its item. Cover entries appear only when a
 * cover is given.
 */
#include "epub/package_document.h"

#include "core/book_title.h"
#include "epub/content_document.h"
#include "epub/navigation.h"
#include "epub/xhtml_page.h"
#include "xml/xml_stream.h"

namespace cardinex::epub {
namespace {

constexpr const char* kXhtmlType = "application/xhtml+xml";
// The package's unique-identifier attribute names this id and dc:identifier carries it, so the two
// uses must stay equal.
constexpr const char* kBookIdAttribute = "book-id";

// A manifest item, with its properties when it has any.
void WriteItem(xml::XmlStream& stream, const std::string& id, const std::string& href,
               const std::string& mediaType, const char* properties = nullptr) {
    stream.StartElement("item");
    stream.Attribute("id", id);
    stream.Attribute("href", href);
    stream.Attribute("media-type", mediaType);
    // A null properties value leaves out the attribute entirely.
    if (properties) stream.Attribute("properties", properties);
    stream.EndElement();
}

void WriteSpineItem(xml::XmlStream& stream, const std::string& id) {
    stream.StartElement("itemref");
    stream.Attribute("idref", id);
    stream.EndElement();
}

// A content document's manifest id: its file name without ".xhtml".
std::string ItemId(const std::string& fileName) { return fileName.substr(0, fileName.rfind('.')); }

}  // namespace

std::string ContainerXml() {
    xml::XmlStream stream(xml::OutputEncoding::oeUtf8, "");
    stream.StartElement("container");
    stream.Attribute("version", "1.0");
    stream.Attribute("xmlns", "urn:oasis:names:tc:opendocument:xmlns:container");
    stream.StartElement("rootfiles");
    stream.StartElement("rootfile");
    stream.Attribute("full-path", kPackagePath);
    stream.Attribute("media-type", "application/oebps-package+xml");
    stream.EndElement();
    stream.EndElement();
    stream.EndElement();
    stream.Finish();
    return stream.TakeBytes();
}

// The extension is appended after a dot, so a cover with Extension "png" is named "cover.png".
std::string CoverFileName(const CoverPicture& cover) { return "cover." + cover.Extension; }

std::string PackageDocument(const LawContent& content, const BookLayout& layout,
                            const std::optional<CoverPicture>& cover, const std::string& identifier,
                            ConversionTime modified) {
    xml::XmlStream stream(xml::OutputEncoding::oeUtf8, "");
    stream.StartElement("package");
    stream.Attribute("xmlns", "http://www.idpf.org/2007/opf");
    stream.Attribute("version", "3.0");
    stream.Attribute("unique-identifier", kBookIdAttribute);
    stream.Attribute("xml:lang", "ru");

    stream.StartElement("metadata");
    stream.Attribute("xmlns:dc", "http://purl.org/dc/elements/1.1/");
    stream.StartElement("dc:identifier");
    stream.Attribute("id", kBookIdAttribute);
    stream.Text(identifier);
    stream.EndElement();
    stream.TextElement("dc:title", BookTitle(content));
    stream.TextElement("dc:language", "ru");
    stream.StartElement("meta");
    stream.Attribute("property", "dcterms:modified");
    stream.Text(IsoDateTime(modified));
    stream.EndElement();
    if (cover) {
        // The EPUB 2 way of naming the cover, which older readers still look for.
        stream.StartElement("meta");
        stream.Attribute("name", "cover");
        // The content value is the manifest id of the cover item written below.
        stream.Attribute("content", "cover-image");
        stream.EndElement();
    }
    stream.EndElement();

    stream.StartElement("manifest");
    // The "nav" property marks this item as the navigation document. It is listed in the manifest
    // but not in the spine.
    WriteItem(stream, "nav", kNavigationFile, kXhtmlType, "nav");
    WriteItem(stream, "ncx", kNcxFile, "application/x-dtbncx+xml");
    WriteItem(stream, "style", kStylesheetFile, "text/css");
    if (cover) {
        WriteItem(stream, "cover-image", CoverFileName(*cover), cover->MediaType, "cover-image");
    }
    // The title page is listed apart from layout.Documents but gets its id by the same rule, so a
    // file named x.xhtml gets the id x.
    WriteItem(stream, ItemId(kTitlePageFile), kTitlePageFile, kXhtmlType);
    for (const ContentDocument& contentDocument : layout.Documents) {
        WriteItem(stream, ItemId(contentDocument.FileName), contentDocument.FileName, kXhtmlType);
    }
    stream.EndElement();

    stream.StartElement("spine");
    // The toc attribute names the NCX's manifest id, for EPUB 2 readers.
    stream.Attribute("toc", "ncx");
    // The spine repeats the manifest's order of content files, with the title page first.
    WriteSpineItem(stream, ItemId(kTitlePageFile));
    for (const ContentDocument& contentDocument : layout.Documents) {
        WriteSpineItem(stream, ItemId(contentDocument.FileName));
    }
    stream.EndElement();

    stream.EndElement();
    stream.Finish();
    return stream.TakeBytes();
}

}  // namespace cardinex::epub
