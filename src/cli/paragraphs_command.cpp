/*
 * Opens the file through the converter's default opener and streams every paragraph as JSON or as
 * dump lines, then closes the source.
 */
#include "cli/paragraphs_command.h"

#include <ostream>

#include "cli/paragraph_dump.h"
#include "converter/law_text_converter.h"

namespace cardinex::cli {

void PrintParagraphs(const std::string& path, bool json, std::ostream& out) {
    const std::unique_ptr<ParagraphSource> source = TLawTextConverter::DefaultOpener()->Open(path);
    if (json) {
        WriteParagraphJson(*source, out);
    } else {
        WriteParagraphDump(*source, out);
    }
    source->Close();
}

}  // namespace cardinex::cli
