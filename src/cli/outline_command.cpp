#include "cli/outline_command.h"

#include <ostream>

#include "converter/law_text_converter.h"
#include "core/section_id.h"

namespace cardinex::cli {
namespace {

std::string LineCount(std::size_t lines) {
    return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

}  // namespace

void PrintOutline(const std::string& path, std::ostream& out) {
    TLawTextConverter converter;
    converter.LoadDocument(path);
    out << "Number: " << converter.LawNumber << '\n' << "Title: " << converter.LawTitle << '\n';
    const TContentItem& title = converter.GetItem(0);
    out << title.Caption << " (" << LineCount(title.Lines.size()) << ")\n";

    SectionIdPath ids(converter.LawNumber);
    for (std::int32_t i = 1; i < converter.ItemCount(); ++i) {
        const TContentItem& item = converter.GetItem(i);
        out << std::string(static_cast<std::size_t>(item.Level) * 2 + 2, ' ') << HeadingLine(item)
            << "  [" << ids.Next(item) << "] " << LineCount(item.Lines.size()) << '\n';
    }
}

}  // namespace cardinex::cli
