/*
 * Parses bytes with libxml2 into a document that StrictXml owns, collecting the parser's messages
 * in errors_. Lookups walk the element tree depth first, in document order. A document that failed
 * to parse is kept as null, so every lookup returns empty. SchemaErrors then reports the parse
 * errors instead of validating.
 */
#include "strict_xml.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace cardinex::testing {
namespace {

// Formats one libxml2 message and appends it to the string given as context; a message over 511
// bytes is cut.
void CollectError(void* context, const char* format, ...) {
    char message[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    static_cast<std::string*>(context)->append(message);
}

// Copies a string that libxml2 allocated and frees it, so callers never hold xmlChar memory; null
// gives "".
std::string Take(xmlChar* text) {
    if (!text) return {};
    std::string result(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return result;
}

// A node's children are searched before its next sibling, so the match found is the first in
// document order.
xmlNodePtr FindIn(xmlNodePtr node, std::string_view name) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (name == reinterpret_cast<const char*>(node->name)) return node;
        if (xmlNodePtr found = FindIn(node->children, name)) return found;
    }
    return nullptr;
}

void CollectTexts(xmlNodePtr node, std::initializer_list<std::string_view> names,
                  std::vector<std::string>& texts) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        const std::string_view name = reinterpret_cast<const char*>(node->name);
        // A matched element's whole text content is taken and its children are not visited, so
        // elements nested in it are not taken again.
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            texts.push_back(Take(xmlNodeGetContent(node)));
        } else {
            CollectTexts(node->children, names, texts);
        }
    }
}

}  // namespace

StrictXml::StrictXml(std::string_view bytes) {
    // The handler is set only for this parse and reset right after it, so errors_ gets the
    // messages of this parse alone.
    xmlSetGenericErrorFunc(&errors_, CollectError);
    // Without recovery flags, libxml2 returns null on any well-formedness error; XML_PARSE_NONET
    // refuses network fetches.
    document_.reset(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "output.xml",
                                  nullptr, XML_PARSE_NONET));
    xmlSetGenericErrorFunc(nullptr, nullptr);
}

xmlNodePtr StrictXml::Find(std::string_view element) const {
    return document_ ? FindIn(xmlDocGetRootElement(document_.get()), element) : nullptr;
}

std::string StrictXml::Text(std::string_view element) const {
    xmlNodePtr node = Find(element);
    return node ? Take(xmlNodeGetContent(node)) : std::string();
}

std::string StrictXml::Attribute(std::string_view element, std::string_view attribute) const {
    xmlNodePtr node = Find(element);
    // A missing attribute makes xmlGetProp return null, which Take turns into "".
    return node ? Take(xmlGetProp(node,
                                  reinterpret_cast<const xmlChar*>(std::string(attribute).c_str())))
                : std::string();
}

std::vector<std::string> StrictXml::Texts(std::initializer_list<std::string_view> elements) const {
    std::vector<std::string> texts;
    if (document_) CollectTexts(xmlDocGetRootElement(document_.get()), elements, texts);
    return texts;
}

std::string StrictXml::SchemaErrors(const std::string& schemaFile) const {
    // A document that did not parse cannot be validated, so the parse errors are returned instead.
    if (!document_) return "not well-formed: " + errors_;
    std::string errors;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schemaFile.c_str());
    // Messages from reading the schema and from validating go into the same string, the one
    // returned.
    xmlSchemaSetParserErrors(parser, CollectError, CollectError, &errors);
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!schema) return "the schema " + schemaFile + " cannot be read: " + errors;
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidErrors(validator, CollectError, CollectError, &errors);
    const int result = xmlSchemaValidateDoc(validator, document_.get());
    xmlSchemaFreeValidCtxt(validator);
    xmlSchemaFree(schema);
    // A failed validation that printed nothing still gives a non-empty result, so "" means only
    // that the document is valid.
    if (result != 0 && errors.empty()) errors = "invalid";
    return errors;
}

}  // namespace cardinex::testing
