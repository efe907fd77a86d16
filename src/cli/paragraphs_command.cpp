#include "cli/paragraphs_command.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "source/file_opener.h"

namespace cardinex::cli {
namespace {

// Control characters shown as escapes, so that line breaks and tabs inside a paragraph stay
// visible on one line.
std::string Visible(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        switch (c) {
            case '\t':
                shown += "\\t";
                break;
            case '\x0b':
                shown += "\\v";
                break;
            case '\x0c':
                shown += "\\f";
                break;
            case '\\':
                shown += "\\\\";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char kHex[] = "0123456789abcdef";
                    shown += "\\x";
                    shown += kHex[(c >> 4) & 0xF];
                    shown += kHex[c & 0xF];
                } else {
                    shown += c;
                }
        }
    }
    return shown;
}

}  // namespace

void PrintParagraphs(const std::string& path, bool json, std::ostream& out) {
    FileDocumentOpener opener;
    const std::unique_ptr<ParagraphSource> source = opener.Open(path);
    const std::int32_t count = source->Count();
    if (json) {
        auto array = nlohmann::ordered_json::array();
        for (std::int32_t i = 1; i <= count; ++i) {
            const TParagraph& paragraph = source->Paragraph(i);
            array.push_back({{"text", paragraph.Text},
                             {"font", paragraph.FontName},
                             {"alignment", paragraph.Alignment}});
        }
        // Invalid UTF-8 is replaced rather than refused: the dump is for looking, not for data.
        out << array.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    } else {
        for (std::int32_t i = 1; i <= count; ++i) {
            const TParagraph& paragraph = source->Paragraph(i);
            out << i << '\t' << paragraph.Alignment << '\t' << paragraph.FontName << '\t'
                << Visible(paragraph.Text) << '\n';
        }
    }
    source->Close();
}

}  // namespace cardinex::cli
