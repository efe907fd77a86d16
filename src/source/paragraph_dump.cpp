#include "source/paragraph_dump.h"

#include <string_view>

#include "core/office_characters.h"

namespace cardinex {
namespace {

// Tab, page break and the control characters without a name of their own, as the dump shows
// them; false for any other character.
bool AppendControl(std::string& shown, char c) {
    static constexpr char kHex[] = "0123456789abcdef";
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

}  // namespace cardinex
