#include "xml/xml_writer.h"

#include <cstring>

#include "core/error.h"

namespace cardinex::xml {
namespace {

void WriteElement(XmlStream& stream, const pugi::xml_node& element) {
    stream.StartElement(element.name());
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        stream.Attribute(attribute.name(), attribute.value());
    }
    for (const pugi::xml_node& child : element.children()) {
        switch (child.type()) {
            case pugi::node_element:
                WriteElement(stream, child);
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                stream.Text(child.value());
                break;
            default:
                throw Error(std::string("element \"") + element.name() +
                            "\" holds a node other than an element or text");
        }
    }
    stream.EndElement();
}

// About the size of the written document: its names and texts, plus room for tags, attribute
// quotes, indentation and line ends. Reserving it up front spares the output string the copies
// of growing step by step, which for an e-book of megabytes cost more than the estimate.
std::size_t EstimatedSize(const pugi::xml_node& root) {
    constexpr std::size_t kMarkupPerNode = 16;
    std::size_t size = 64;
    for (pugi::xml_node node = root; node;) {
        size += std::strlen(node.name()) * 2 + std::strlen(node.value()) + kMarkupPerNode;
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            size += std::strlen(attribute.name()) + std::strlen(attribute.value()) + 4;
        }
        // Depth-first walk without recursion.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling()) node = node.parent();
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
    return size;
}

}  // namespace

std::string SerializeDocument(const pugi::xml_document& document, OutputEncoding encoding) {
    XmlStream stream(encoding, "");
    stream.Reserve(EstimatedSize(document.document_element()));
    bool hasRoot = false;
    for (const pugi::xml_node& node : document.children()) {
        if (node.type() == pugi::node_declaration) continue;
        if (node.type() != pugi::node_element || hasRoot) {
            throw Error("an XML document must hold exactly one root element and nothing else");
        }
        WriteElement(stream, node);
        hasRoot = true;
    }
    stream.Finish();
    return stream.TakeBytes();
}

}  // namespace cardinex::xml
