#pragma once

#include <libxml/tree.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cardinex::testing {

// A file's bytes as libxml2 reads them: strictly, without recovery, entity expansion or network
// access. Tests check with it that what Cardinex writes is well-formed and reads back as meant.
class StrictXml {
public:
    explicit StrictXml(std::string_view bytes);

    bool WellFormed() const { return document_ != nullptr; }
    const std::string& Errors() const { return errors_; }

    // The text content (UTF-8) of the first element with that name, in document order; "" if
    // there is none.
    std::string Text(std::string_view element) const;
    // The value (UTF-8) of an attribute of the first element with that name.
    std::string Attribute(std::string_view element, std::string_view attribute) const;
    // The text content of every element with one of the names, in document order; the elements
    // inside one that is taken are not taken again.
    std::vector<std::string> Texts(std::initializer_list<std::string_view> elements) const;
    // What the XML schema in the file finds wrong with the document, "" when it is valid.
    std::string SchemaErrors(const std::string& schemaFile) const;

private:
    xmlNodePtr Find(std::string_view element) const;

    struct DocumentFree {
        void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
    };
    std::string errors_;
    std::unique_ptr<xmlDoc, DocumentFree> document_;
};

}  // namespace cardinex::testing
