#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cardinex {

// The XML namespaces the DOCX reader tells apart. The transitional and the strict name of a
// vocabulary are one namespace here; every other namespace is nsOther.
enum class TXmlNamespace : std::uint8_t {
    nsOther,
    nsWordprocessing,         // w:
    nsMarkupCompatibility,    // mc:
    nsMath,                   // m:
    nsDrawing,                // a:
    nsWordprocessingDrawing,  // wp:
    nsRelationships,          // r:
    nsVml,                    // v:
    nsOffice,                 // o:
    nsWord,                   // w10:
};

TXmlNamespace ClassifyNamespace(std::string_view uri);

// Receives the content of an XML part in document order. Names come with their namespace
// resolved; `attributes` is expat's null-terminated list of name and value pairs, to be read
// with FindAttribute.
class XmlPartHandler {
public:
    virtual ~XmlPartHandler() = default;
    virtual void StartElement(TXmlNamespace ns, std::string_view name, const char** attributes) = 0;
    virtual void EndElement() = 0;
    virtual void Text(std::string_view text) = 0;
    // The namespace bound to a prefix in the element being started, and the end of that
    // binding; the default namespace has the prefix "".
    virtual void StartPrefix(std::string_view /*prefix*/, std::string_view /*uri*/) {}
    virtual void EndPrefix() {}
};

// The value of the attribute with that namespace and local name, or nullptr. An attribute
// without a prefix is in no namespace: ask for it with nsOther.
const char* FindAttribute(const char** attributes, TXmlNamespace ns, std::string_view name);

// Parses one part of a package, given in pieces, and hands its content to the handler; the
// parse never nests calls on the document's nesting. Malformed XML raises a FileError naming
// the file, the part and the byte offset; so does a document type declaration, which no part
// of a package may have. An exception thrown by the handler ends the parse and travels on.
class XmlPartParser {
public:
    // The handler must outlive the parser; the path and part only name them in errors.
    XmlPartParser(XmlPartHandler& handler, const std::string& path, const std::string& part);
    ~XmlPartParser();

    XmlPartParser(const XmlPartParser&) = delete;
    XmlPartParser& operator=(const XmlPartParser&) = delete;

    // The next piece of the part's bytes.
    void Feed(std::string_view piece);

    // The part has no more bytes: raises a FileError if it ended before its root element did.
    void Finish();

private:
    class Expat;
    std::unique_ptr<Expat> expat_;
};

// Parses a part held whole.
void ParseXmlPart(std::string_view bytes, const std::string& path, const std::string& part,
                  XmlPartHandler& handler);

}  // namespace cardinex
