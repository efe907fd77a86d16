/*
 * Opens and closes the shell shared by every XHTML page of the book; the two calls pair up, with
 * the page's content written in between.
 */
#include "epub/xhtml_page.h"

namespace cardinex::epub {

void StartXhtmlPage(xml::XmlStream& page, std::string_view title) {
    page.StartElement("html");
    page.Attribute("xmlns", "http://www.w3.org/1999/xhtml");
    page.Attribute("xmlns:epub", "http://www.idpf.org/2007/ops");
    page.Attribute("xml:lang", "ru");
    page.Attribute("lang", "ru");
    page.StartElement("head");
    page.TextElement("title", title);
    page.StartElement("link");
    page.Attribute("rel", "stylesheet");
    page.Attribute("type", "text/css");
    page.Attribute("href", kStylesheetFile);
    page.EndElement();
    page.EndElement();
    page.StartElement("body");
}

void FinishXhtmlPage(xml::XmlStream& page) {
    // Closes body and then html, the two elements StartXhtmlPage leaves open.
    page.EndElement();
    page.EndElement();
    page.Finish();
}

}  // namespace cardinex::epub
