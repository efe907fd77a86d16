#include "xml/xml_writer.h"

#include <unicode/utf8.h>

#include <cstring>
#include <string_view>

#include "core/error.h"
#include "core/office_characters.h"
#include "xml/windows1251.h"

namespace cardinex::xml {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

enum class EscapeContext { ecText, ecAttribute };

// XML 1.0 allows TAB, LF and CR below U+0020, and nothing of U+FFFE and U+FFFF; surrogates never
// come out of a strict UTF-8 decoder.
bool IsXmlChar(UChar32 c) {
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
    return c != 0xFFFE && c != 0xFFFF;
}

// True for an ASCII character that the context writes unchanged.
bool IsPlainAscii(std::uint8_t c, EscapeContext context) {
    if (c < 0x20) return context == EscapeContext::ecText && (c == '\t' || c == '\n' || c == '\r');
    if (c == '&' || c == '<' || c == '>') return false;
    return context == EscapeContext::ecText || c != '"';
}

void AppendEscapedChar(std::string& out, char c) {
    switch (c) {
        case '&':
            out += "&amp;";
            return;
        case '<':
            out += "&lt;";
            return;
        case '>':
            out += "&gt;";
            return;
        // Only attribute values get here with these: a parser would turn a raw TAB, LF or CR
        // in an attribute value into a blank.
        case '"':
            out += "&quot;";
            return;
        case '\t':
            out += "&#9;";
            return;
        case '\n':
            out += "&#10;";
            return;
        case '\r':
            out += "&#13;";
            return;
        default:
            out += c;
    }
}

// Appends the text escaped for its context. Runs of characters that need nothing are copied
// in one piece, which is nearly all of a law's text.
void AppendEscaped(std::string& out, std::string_view text, EscapeContext context) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t runStart = 0;
    std::int32_t i = 0;
    const auto flushRun = [&](std::int32_t end) {
        out.append(text.data() + runStart, static_cast<std::size_t>(end - runStart));
    };
    while (i < length) {
        const std::uint8_t byte = bytes[i];
        if (byte < 0x80) {
            if (IsPlainAscii(byte, context)) {
                ++i;
                continue;
            }
            flushRun(i);
            if (byte == kLineBreak) {
                // A manual line break of the word processor: the nearest thing XML allows.
                if (context == EscapeContext::ecText) {
                    out += kLineEnd;
                } else {
                    for (const char lineEndChar : kLineEnd) AppendEscapedChar(out, lineEndChar);
                }
            } else if (byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r') {
                AppendEscapedChar(out, static_cast<char>(byte));
            }
            runStart = ++i;
            continue;
        }
        // A two-byte sequence (U+0080 to U+07FF, Cyrillic among them) is always an XML
        // character: only its form needs checking.
        if (byte >= 0xC2 && byte <= 0xDF && i + 1 < length && (bytes[i + 1] & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) throw Error("text is not valid UTF-8");
        if (!IsXmlChar(c)) {
            flushRun(start);
            runStart = i;
        }
    }
    flushRun(length);
}

void AppendLineStart(std::string& out, int depth) {
    out += kLineEnd;
    out.append(static_cast<std::size_t>(depth), '\t');
}

void AppendElement(std::string& out, const pugi::xml_node& element, int depth) {
    out += '<';
    out += element.name();
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        out += ' ';
        out += attribute.name();
        out += "=\"";
        AppendEscaped(out, attribute.value(), EscapeContext::ecAttribute);
        out += '"';
    }
    if (!element.first_child()) {
        out += "/>";
        return;
    }
    out += '>';
    bool hasElementChild = false;
    for (const pugi::xml_node& child : element.children()) {
        switch (child.type()) {
            case pugi::node_element:
                AppendLineStart(out, depth + 1);
                AppendElement(out, child, depth + 1);
                hasElementChild = true;
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                AppendEscaped(out, child.value(), EscapeContext::ecText);
                break;
            default:
                throw Error(std::string("element \"") + element.name() +
                            "\" holds a node other than an element or text");
        }
    }
    if (hasElementChild) AppendLineStart(out, depth);
    out += "</";
    out += element.name();
    out += '>';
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

std::string_view EncodingName(OutputEncoding encoding) {
    return encoding == OutputEncoding::oeUtf8 ? "UTF-8" : "windows-1251";
}

}  // namespace

std::string SerializeDocument(const pugi::xml_document& document, OutputEncoding encoding) {
    std::string out;
    out.reserve(EstimatedSize(document.document_element()));
    out += "<?xml version=\"1.0\" encoding=\"";
    out += EncodingName(encoding);
    out += "\"?>";
    bool hasRoot = false;
    for (const pugi::xml_node& node : document.children()) {
        if (node.type() == pugi::node_declaration) continue;
        if (node.type() != pugi::node_element || hasRoot) {
            throw Error("an XML document must hold exactly one root element and nothing else");
        }
        out += kLineEnd;
        AppendElement(out, node, 0);
        hasRoot = true;
    }
    if (!hasRoot) throw Error("an XML document must hold exactly one root element");
    out += kLineEnd;
    if (encoding == OutputEncoding::oeUtf8) return out;
    return Utf8ToWindows1251(out, Unmappable::umXmlCharRef);
}

void SaveDocument(const pugi::xml_document& document, const std::string& path,
                  OutputEncoding encoding, StagedFiles& outputs) {
    std::string bytes;
    try {
        bytes = SerializeDocument(document, encoding);
    } catch (const Error& error) {
        throw FileError(path, error.what());
    }
    outputs.Stage(path, bytes);
}

}  // namespace cardinex::xml
