#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cardinex {

// The XML namespaces the DOCX reader tells apart. The transitional and the strict name of a
// vocabulary are one namespace here; every other namespace is nsOther.
enum class XmlNamespace : std::uint8_t {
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

XmlNamespace ClassifyNamespace(std::string_view uri);

class XmlNamespaceScope;

// The attributes of an element being started, read by namespace and local name.
class XmlAttributes {
public:
    XmlAttributes(const char** list, const XmlNamespaceScope& scope) : list_(list), scope_(scope) {}

    // The value of the attribute with that namespace and local name, or nullptr. An attribute
    // without a prefix is in no namespace: ask for it with nsOther.
    const char* Find(XmlNamespace ns, std::string_view name) const;

    // The namespace that a prefix is bound to where the element stands; nsOther for a prefix
    // bound to an unknown namespace or to none.
    XmlNamespace NamespaceOfPrefix(std::string_view prefix) const;

private:
    const char** list_;  // expat's null-terminated list of name and value pairs
    const XmlNamespaceScope& scope_;
};

// Receives the content of an XML part in document order, names with their namespace resolved.
class XmlPartHandler {
public:
    virtual ~XmlPartHandler() = default;
    virtual void StartElement(XmlNamespace ns, std::string_view name,
                              const XmlAttributes& attributes) = 0;
    virtual void EndElement() = 0;
    virtual void Text(std::string_view text) = 0;
};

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

    // Room for the next piece of at most `size` bytes in the parser's own input buffer; once
    // filled, ParseFilled(length) parses it. A piece given so is never copied.
    char* Room(std::size_t size);
    void ParseFilled(std::size_t length);

    // The part has no more bytes: raises a FileError if it ended before its root element did.
    void Finish();

private:
    class Expat;
    std::unique_ptr<Expat> expat_;
};

// Parses a part held whole: into a tree where the part allows it (ParseXmlTree), several times
// faster, else as XmlPartParser streams it. The handler gets the same content either way.
void ParseXmlPart(std::string_view bytes, const std::string& path, const std::string& part,
                  XmlPartHandler& handler);

// Parses a part held whole as XmlPartParser streams it, never into a tree.
void StreamXmlPart(std::string_view bytes, const std::string& path, const std::string& part,
                   XmlPartHandler& handler);

}  // namespace cardinex
