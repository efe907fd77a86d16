#include "source/docx/docx_reader.h"

#include <optional>

#include "core/error.h"
#include "source/docx/docx_document_state.h"
#include "source/docx/docx_styles.h"
#include "source/opc_package.h"

namespace cardinex {
namespace {

// Reads the first part that the main part relates to with the given type; a part that is
// missing or damaged leaves the styles as they were, so the document reads with defaults.
template <typename Read>
void ReadOptionalPart(const OpcPackage& package, const std::string& main, std::string_view type,
                      Read read) {
    const std::vector<std::string> parts = package.RelatedParts(main, type);
    if (parts.empty()) return;
    try {
        const std::optional<std::string> bytes = package.Archive().Read(parts.front());
        if (bytes) read(*bytes, parts.front());
    } catch (const Error&) {
    }
}

}  // namespace

std::vector<SourceParagraph> ReadDocxParagraphs(std::string_view bytes, const std::string& path) {
    const OpcPackage package(bytes, path);
    const std::optional<std::string> main = package.MainPart();
    if (!main) throw FileError(path, "the package has no main document part");
    DocxStyles styles;
    ReadOptionalPart(package, *main, "theme",
                     [&](const std::string& part, const std::string& name) {
                         styles.ReadTheme(part, path, name);
                     });
    ReadOptionalPart(package, *main, "styles",
                     [&](const std::string& part, const std::string& name) {
                         styles.ReadStyles(part, path, name);
                     });

    // The main part, the largest by far, is parsed as it unpacks, straight from the parser's
    // input buffer, and never held whole.
    DocxDocumentState state(styles, path, *main);
    XmlPartParser parser(state, path, *main);
    const bool found = package.Archive().ReadInPieces(
        *main, [&parser](std::size_t size) { return parser.Room(size); },
        [&parser](std::size_t length) { parser.ParseFilled(length); });
    if (!found) throw FileError(path, "the package lacks its main document part " + *main);
    parser.Finish();
    return state.Finish();
}

}  // namespace cardinex
