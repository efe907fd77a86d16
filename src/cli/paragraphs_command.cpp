#include "cli/paragraphs_command.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "converter/law_text_converter.h"
#include "source/paragraph_dump.h"

namespace cardinex::cli {

void PrintParagraphs(const std::string& path, bool json, std::ostream& out) {
    const std::unique_ptr<ParagraphSource> source = TLawTextConverter::DefaultOpener()->Open(path);
    const std::int32_t count = source->Count();
    if (json) {
        auto array = nlohmann::ordered_json::array();
        for (std::int32_t i = 1; i <= count; ++i) {
            const SourceParagraph& paragraph = source->Paragraph(i);
            array.push_back({{"text", paragraph.Text},
                             {"font", paragraph.FontName},
                             {"alignment", paragraph.Alignment}});
        }
        // Invalid UTF-8 is replaced rather than refused: the dump is for looking, not for data.
        out << array.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    } else {
        for (std::int32_t i = 1; i <= count; ++i) {
            out << ParagraphDumpLine(i, source->Paragraph(i));
        }
    }
    source->Close();
}

}  // namespace cardinex::cli
