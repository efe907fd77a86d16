#include "epub/xhtml_page.h"

#include "xml/tree.h"

namespace cardinex::epub {

pugi::xml_node StartXhtmlPage(pugi::xml_document& document, std::string_view title) {
    pugi::xml_node html = document.append_child("html");
    html.append_attribute("xmlns").set_value("http://www.w3.org/1999/xhtml");
    html.append_attribute("xmlns:epub").set_value("http://www.idpf.org/2007/ops");
    html.append_attribute("xml:lang").set_value("ru");
    html.append_attribute("lang").set_value("ru");
    pugi::xml_node head = html.append_child("head");
    xml::AppendTextElement(head, "title", title);
    pugi::xml_node link = head.append_child("link");
    link.append_attribute("rel").set_value("stylesheet");
    link.append_attribute("type").set_value("text/css");
    link.append_attribute("href").set_value(kStylesheetFile);
    return html.append_child("body");
}

}  // namespace cardinex::epub
