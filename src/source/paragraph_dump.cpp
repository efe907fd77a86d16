#include "source/paragraph_dump.h"

#include <ostream>
#include <string_view>

#include "core/office_characters.h"

namespace cardinex {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Tab, page break and the control characters without a name of their own, as the dump shows
// them; false for any other character.
bool AppendControl(std::string& shown, char c) {
    if (c == static_cast<char>(kTab)) {
        shown += "\\t";
    } else if (c == static_cast<char>(kPageBreak)) {
        shown += "\\f";
    } else if (static_cast<unsigned char>(c) < 0x20) {
        shown += "\\x";
        shown += kHex[(c >> 4) & 0xF];
        shown += kHex[c & 0xF];
    } else {
        return false;
    }
    return true;
}

void AppendVisible(std::string& shown, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(kNoBreakSpaceUtf8)) {
            shown += "\\u00a0";
            i += kNoBreakSpaceUtf8.size() - 1;
        } else if (rest.starts_with(kSoftHyphenUtf8)) {
            shown += "\\u00ad";
            i += kSoftHyphenUtf8.size() - 1;
        } else if (rest.starts_with(kNonBreakingHyphenUtf8)) {
            shown += "\\u2011";
            i += kNonBreakingHyphenUtf8.size() - 1;
        } else if (c == static_cast<char>(kLineBreak)) {
            shown += "\\v";
        } else if (c == '\\') {
            shown += "\\\\";
        } else if (!AppendControl(shown, c)) {
            shown += c;
        }
    }
}

// The length of the well-formed UTF-8 sequence at the start of `text`; 0 when the bytes there
// start none. Where a sequence breaks off, `broken` is its length so far.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t& broken) {
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong form
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    }
    broken = 1;
    if (length == 0) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size()) return 0;
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
        broken = i + 1;
    }
    return length;
}

// A JSON string's content, escaped as nlohmann::json escapes it without ensure_ascii: the two
// dumps of a document must agree. A broken UTF-8 sequence, or a byte that starts none, is one
// U+FFFD, and the byte that broke a sequence is read again as the start of the next.
void AppendJsonEscaped(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t broken = 0;
            const std::size_t length = Utf8SequenceLength(text.substr(i), broken);
            if (length > 0) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                out += "\xEF\xBF\xBD";
                i += broken;
            }
            continue;
        }
        switch (c) {
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
                break;
        }
        ++i;
    }
}

// Writes `text` through `escape` a slice at a time, so that a long paragraph is never held
// escaped whole. A slice ends before a byte that starts a character, so no escape that reads a
// whole character is cut.
template <typename Escape>
void WriteEscaped(std::ostream& out, std::string_view text, Escape escape, std::string& buffer) {
    constexpr std::size_t kSlice = 65536;
    while (!text.empty()) {
        std::size_t cut = std::min(kSlice, text.size());
        while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
        buffer.clear();
        escape(buffer, text.substr(0, cut));
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        text.remove_prefix(cut);
    }
}

}  // namespace

std::string ParagraphDumpLine(std::int32_t index, const SourceParagraph& paragraph) {
    std::string line = std::to_string(index) + '\t' + std::to_string(paragraph.Alignment) + '\t' +
                       paragraph.FontName + '\t';
    AppendVisible(line, paragraph.Text);
    line += '\n';
    return line;
}

std::string OneLineText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        if (c == static_cast<char>(kLineBreak)) {
            shown += " / ";
        } else if (!AppendControl(shown, c)) {
            shown += c;
        }
    }
    return shown;
}

void WriteParagraphDump(ParagraphSource& source, std::ostream& out) {
    std::string buffer;
    const std::int32_t count = source.Count();
    for (std::int32_t i = 1; i <= count; ++i) {
        const SourceParagraph& paragraph = source.Paragraph(i);
        out << i << '\t' << paragraph.Alignment << '\t' << paragraph.FontName << '\t';
        WriteEscaped(out, paragraph.Text, AppendVisible, buffer);
        out << '\n';
        source.ForgetBefore(i + 1);
    }
}

void WriteParagraphJson(ParagraphSource& source, std::ostream& out) {
    std::string buffer;
    const std::int32_t count = source.Count();
    if (count == 0) {
        out << "[]\n";
        return;
    }
    out << "[\n";
    for (std::int32_t i = 1; i <= count; ++i) {
        const SourceParagraph& paragraph = source.Paragraph(i);
        out << " {\n  \"text\": \"";
        WriteEscaped(out, paragraph.Text, AppendJsonEscaped, buffer);
        out << "\",\n  \"font\": \"";
        WriteEscaped(out, paragraph.FontName, AppendJsonEscaped, buffer);
        out << "\",\n  \"alignment\": " << paragraph.Alignment
            << (i < count ? "\n },\n" : "\n }\n");
        source.ForgetBefore(i + 1);
    }
    out << "]\n";
}

}  // namespace cardinex
