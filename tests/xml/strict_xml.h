#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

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

private:
    xmlNodePtr Find(std::string_view element) const;

    struct DocumentFree {
        void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
    };
    std::string errors_;
    std::unique_ptr<xmlDoc, DocumentFree> document_;
};

}  // namespace cardinex::testing
