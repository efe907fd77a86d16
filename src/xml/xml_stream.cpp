#include "xml/xml_stream.h"

#include <unicode/utf8.h>

#include <cstdint>

#include "core/error.h"
#include "core/office_characters.h"
#include "xml/plain_text_scan.h"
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
void AppendEscaped(std::string& out, std::string_view text, EscapeContext context,
                   OutputEncoding encoding) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t runStart = 0;
    std::int32_t i = 0;
    // Runs are encoded as they are copied: the text is read once, while it is in the cache.
    const auto flushRun = [&](std::int32_t end) {
        const std::string_view run(text.data() + runStart,
                                   static_cast<std::size_t>(end - runStart));
        if (encoding == OutputEncoding::oeWindows1251) {
            AppendWindows1251(out, run, Unmappable::umXmlCharRef);
        } else {
            out.append(run);
        }
    };
    // The quick scan passes over whole steps of plain text; the step it stops at is looked at
    // here character by character before it is tried again.
    std::int32_t carefulUntil = 0;
    while (i < length) {
        if (i >= carefulUntil) {
            i += static_cast<std::int32_t>(PlainTextPrefix(text.substr(static_cast<std::size_t>(i)),
                                                           context == EscapeContext::ecAttribute));
            if (i >= length) break;
            carefulUntil = i + static_cast<std::int32_t>(kPlainTextStep);
        }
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

void AppendLineStart(std::string& out, std::size_t depth) {
    out += kLineEnd;
    out.append(depth, '\t');
}

std::string_view EncodingName(OutputEncoding encoding) {
    return encoding == OutputEncoding::oeUtf8 ? "UTF-8" : "windows-1251";
}

}  // namespace

XmlStream::XmlStream(OutputEncoding encoding, std::string fileName)
    : XmlStream(encoding, std::move(fileName), nullptr) {}

XmlStream::XmlStream(OutputEncoding encoding, std::string fileName, Sink sink)
    : encoding_(encoding), fileName_(std::move(fileName)), sink_(std::move(sink)) {
    if (sink_) buffer_.reserve(kPieceBytes + kPieceBytes / 4);
    buffer_ += "<?xml version=\"1.0\" encoding=\"";
    buffer_ += EncodingName(encoding_);
    buffer_ += "\"?>";
}

void XmlStream::ReuseRoom(std::string room) {
    room.assign(buffer_);
    buffer_ = std::move(room);
}

void XmlStream::CloseStartTag() {
    if (!startTagOpen_) return;
    buffer_ += '>';
    startTagOpen_ = false;
}

void XmlStream::StartElement(std::string_view name) {
    if (open_.empty()) {
        if (hasRoot_) {
            throw Error("an XML document must hold exactly one root element and nothing else");
        }
        hasRoot_ = true;
    } else {
        CloseStartTag();
        open_.back().HasChild = true;
        open_.back().HasElementChild = true;
    }
    AppendLineStart(buffer_, open_.size());
    buffer_ += '<';
    AppendName(name);
    open_.push_back({std::string(name)});
    startTagOpen_ = true;
}

void XmlStream::Attribute(std::string_view name, std::string_view value) {
    if (!startTagOpen_) throw Error("an XML attribute must come before the element's children");
    buffer_ += ' ';
    AppendName(name);
    buffer_ += "=\"";
    AppendEscapedText(value, true);
    buffer_ += '"';
}

void XmlStream::Text(std::string_view text) {
    if (open_.empty()) throw Error("XML text must stand inside an element");
    CloseStartTag();
    open_.back().HasChild = true;
    // A long text (a law of one giant paragraph) goes on in pieces, cut between characters, so
    // that the buffer never holds much more than a piece of it.
    while (text.size() > kPieceBytes) {
        std::size_t cut = kPieceBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        if (cut == 0) cut = kPieceBytes;  // no character starts here: escaping reports it
        AppendEscapedText(text.substr(0, cut), false);
        if (buffer_.size() >= kPieceBytes) PassOnPiece();
        text.remove_prefix(cut);
    }
    AppendEscapedText(text, false);
    if (buffer_.size() >= kPieceBytes) PassOnPiece();
}

void XmlStream::EndElement() {
    if (open_.empty()) throw Error("an XML end tag without an open element");
    const OpenElement& element = open_.back();
    if (!element.HasChild) {
        buffer_ += "/>";
    } else {
        if (element.HasElementChild) AppendLineStart(buffer_, open_.size() - 1);
        buffer_ += "</";
        AppendName(element.Name);
        buffer_ += '>';
    }
    startTagOpen_ = false;
    open_.pop_back();
    if (buffer_.size() >= kPieceBytes) PassOnPiece();
}

void XmlStream::TextElement(std::string_view name, std::string_view text) {
    StartElement(name);
    Text(text);
    EndElement();
}

void XmlStream::EmptyElement(std::string_view name) {
    StartElement(name);
    EndElement();
}

void XmlStream::Finish() {
    if (!hasRoot_) throw Error("an XML document must hold exactly one root element");
    if (!open_.empty()) throw Error("an XML document ends with an element still open");
    buffer_ += kLineEnd;
    PassOnPiece();
}

void XmlStream::AppendEscapedText(std::string_view text, bool inAttribute) {
    try {
        AppendEscaped(buffer_, text,
                      inAttribute ? EscapeContext::ecAttribute : EscapeContext::ecText, encoding_);
    } catch (const Error& error) {
        if (fileName_.empty()) throw;
        throw FileError(fileName_, error.what());
    }
}

// The buffer holds whole characters only: it is passed on between two calls, never inside one.
void XmlStream::PassOnPiece() {
    if (!sink_) return;
    sink_(buffer_);
    buffer_.clear();
}

// Names are ASCII in every file the system writes; any other name is encoded as text is.
void XmlStream::AppendName(std::string_view name) {
    if (encoding_ == OutputEncoding::oeWindows1251) {
        AppendWindows1251(buffer_, name, Unmappable::umXmlCharRef);
    } else {
        buffer_ += name;
    }
}

}  // namespace cardinex::xml
