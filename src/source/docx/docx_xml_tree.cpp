#include "source/docx/docx_xml_tree.h"

#include <array>
#include <cstring>
#include <pugixml.hpp>
#include <vector>

#include "core/text.h"
#include "source/docx/docx_xml_scope.h"
#include "source/encodings/text_encoding.h"

namespace cardinex {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// True when the XML declaration, if there is one, names UTF-8 or no encoding. A declaration
// that cannot be read so is left to the streaming parser.
bool DeclaresUtf8(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
    if (!bytes.starts_with("<?xml")) return true;
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return true;
    at = declaration.find_first_not_of(" \t\r\n=", at + 8);
    if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\''))
        return false;
    const std::size_t end = declaration.find(declaration[at], at + 1);
    if (end == std::string_view::npos) return false;
    return EqualsIgnoreCase(declaration.substr(at + 1, end - at - 1), "utf-8");
}

// True when every reference is one of the five named entities. The tree's parser leaves an
// unknown entity as text and takes a character reference to a character XML forbids, which the
// streaming parser refuses.
bool HasOnlyNamedEntities(std::string_view bytes) {
    constexpr std::array<std::string_view, 5> kNamed = {"amp;", "lt;", "gt;", "quot;", "apos;"};
    for (std::size_t at = bytes.find('&'); at != std::string_view::npos;
         at = bytes.find('&', at + 1)) {
        const std::string_view after = bytes.substr(at + 1, 5);
        bool named = false;
        for (std::string_view entity : kNamed) named = named || after.starts_with(entity);
        if (!named) return false;
    }
    return true;
}

bool SuitsTree(std::string_view bytes) {
    return bytes.size() <= kMostTreePartBytes &&
           std::memchr(bytes.data(), '\0', bytes.size()) == nullptr && DeclaresUtf8(bytes) &&
           HasOnlyNamedEntities(bytes) && IsUtf8(bytes);
}

// True when the tree holds one element at its top and else only white space: no document type
// declaration, no second root, no text before or after the root.
bool HasOneRoot(const pugi::xml_document& document) {
    int roots = 0;
    for (const pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_element) {
            ++roots;
        } else if (node.type() != pugi::node_pcdata ||
                   std::string_view(node.value()).find_first_not_of(" \t\r\n") !=
                       std::string_view::npos) {
            return false;
        }
    }
    return roots == 1;
}

// Hands a parsed tree to the handler in document order, without nesting calls on the
// document's nesting.
class TreeWalk {
public:
    TreeWalk(XmlPartHandler& handler, const char* buffer, const std::string& path,
             const std::string& part)
        : handler_(handler), buffer_(buffer), path_(path), part_(part) {}

    void Walk(const pugi::xml_node& root) {
        pugi::xml_node node = root;
        while (true) {
            if (node.type() == pugi::node_element) {
                Start(node);
                if (node.first_child()) {
                    node = node.first_child();
                    continue;
                }
                End();
            } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
                handler_.Text(node.value());
            }
            while (node != root && !node.next_sibling()) {
                node = node.parent();
                End();
            }
            if (node == root) return;
            node = node.next_sibling();
        }
    }

private:
    void Start(const pugi::xml_node& element) {
        attributes_.clear();
        for (pugi::xml_attribute attribute : element.attributes()) {
            attributes_.push_back(attribute.name());
            attributes_.push_back(attribute.value());
        }
        attributes_.push_back(nullptr);
        scope_.Open(attributes_.data());
        // The tree is parsed where the part's bytes stand, so a name still points into them,
        // just after its '<'.
        const auto offset = static_cast<std::size_t>(element.name() - buffer_) - 1;
        const auto [ns, local] = scope_.ResolveElement(element.name(), path_, part_, offset);
        handler_.StartElement(ns, local, XmlAttributes(attributes_.data(), scope_));
    }

    void End() {
        handler_.EndElement();
        scope_.Close();
    }

    XmlPartHandler& handler_;
    const char* buffer_;
    const std::string& path_;
    const std::string& part_;
    XmlNamespaceScope scope_;
    std::vector<const char*> attributes_;  // of the element being started, as expat lists them
};

// Parses bytes that suit the tree where they stand.
bool ParseSuitedTree(std::string& bytes, const std::string& path, const std::string& part,
                     XmlPartHandler& handler) {
    // The parser takes the buffer's last byte for its end mark, which would hide a last
    // character of text after the root: a line end after the part takes that role.
    const std::size_t size = bytes.size();
    bytes.push_back('\n');
    // As a fragment, so that text outside the root element stays in the tree to be seen.
    constexpr unsigned kOptions =
        pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol |
        pugi::parse_ws_pcdata | pugi::parse_doctype | pugi::parse_fragment;
    pugi::xml_document document;
    if (!document.load_buffer_inplace(bytes.data(), size + 1, kOptions, pugi::encoding_utf8) ||
        !HasOneRoot(document)) {
        return false;
    }
    TreeWalk(handler, bytes.data(), path, part)
        .Walk(document.find_child(
            [](const pugi::xml_node& node) { return node.type() == pugi::node_element; }));
    return true;
}

}  // namespace

bool ParseXmlTreeInPlace(std::string& bytes, const std::string& path, const std::string& part,
                         XmlPartHandler& handler) {
    return SuitsTree(bytes) && ParseSuitedTree(bytes, path, part, handler);
}

bool ParseXmlTree(std::string_view bytes, const std::string& path, const std::string& part,
                  XmlPartHandler& handler) {
    if (!SuitsTree(bytes)) return false;
    std::string copy;
    copy.reserve(bytes.size() + 1);
    copy.assign(bytes);
    return ParseSuitedTree(copy, path, part, handler);
}

}  // namespace cardinex
