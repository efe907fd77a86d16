#include "cli/paragraph_dump.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

#include "core/office_characters.h"

namespace cardinex::cli {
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

// A JSON string's content as nlohmann::json writes it without ensure_ascii, each broken UTF-8
// sequence or byte that starts none as one U+FFFD: the same escaping as a document dumped whole.
void AppendJsonEscaped(std::string& out, std::string_view text) {
    const std::string quoted =
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out.append(quoted, 1, quoted.size() - 2);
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
        out << "\",\n  \"alignment\": " << paragraph.Alignment;
        if (paragraph.Place.InTable()) {
            out << ",\n  \"cell\": {\n   \"table\": " << paragraph.Place.Table
                << ",\n   \"row\": " << paragraph.Place.Row
                << ",\n   \"cell\": " << paragraph.Place.Cell << "\n  }";
        }
        out << (i < count ? "\n },\n" : "\n }\n");
        source.ForgetBefore(i + 1);
    }
    out << "]\n";
}

}  // namespace cardinex::cli
