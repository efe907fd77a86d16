#include "source/docx/docx_reader.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/error.h"
#include "source/assembly/memory_source.h"
#include "source/containers/opc_package.h"
#include "source/docx/docx_document_state.h"
#include "source/docx/docx_styles.h"
#include "source/docx/docx_xml_tree.h"

namespace cardinex {
namespace {

// Reads the first of the parts that the main part relates to with a type; a part that is
// missing or damaged leaves the styles as they were, so the document reads with defaults. One
// that would unpack past the room of such parts is refused.
template <typename Read>
void ReadOptionalPart(const OpcPackage& package, const std::vector<std::string>& parts, Read read) {
    if (parts.empty()) return;
    try {
        const std::optional<std::string> bytes =
            package.Archive().Read(parts.front(), kMaxPackagePartBytes);
        if (bytes) read(*bytes, parts.front());
    } catch (const ZipEntryTooLarge&) {
        throw;
    } catch (const Error&) {
    }
}

// A package is a Word document when its officeDocument relationship leads to a part that
// exists and is not declared as another kind of document (a workbook, a presentation).
std::string MainPartOfWordPackage(const OpcPackage& package, const std::string& path) {
    const std::optional<std::string> main = package.MainPart();
    if (!main || !package.Archive().Contains(*main)) {
        throw FileError(path, "a ZIP file without a main document part is not a Word document");
    }
    const std::string type = package.ContentType(*main);
    if (!type.empty() && type.find("wordprocessingml") == std::string::npos &&
        type.find("ms-word") == std::string::npos) {
        throw FileError(path, "not a Word document: its main part is of the type " + type);
    }
    return *main;
}

// The paragraphs a package of this size may make, and the tables and cells: one per byte of the
// package, which real documents, tables of empty cells included, stay far below (the Labour
// Code makes a paragraph per 50 bytes, a cell per 15,000).
std::size_t MostParagraphs(std::size_t packageBytes) {
    constexpr std::size_t kLeast = 100'000;
    return std::clamp(packageBytes, kLeast, DocxDocumentState::kMostParagraphs);
}

// Parses the main part into a tree where its size and its bytes allow it; false when it is left
// to the streaming parser (a missing part too, which that reading reports), with nothing handed
// to the state.
bool ParseMainPartTree(const ZipArchive& archive, const std::string& path, const std::string& main,
                       DocxDocumentState& state) {
    const std::optional<std::size_t> size = archive.DeclaredSize(main);
    if (!size || *size > kMostTreePartBytes) return false;
    std::optional<std::string> part = archive.Read(main);
    return part && ParseXmlTreeInPlace(*part, path, main, state);
}

constexpr std::string_view kZipSignature = "PK\x03\x04";
constexpr std::array<std::string_view, 1> kDocxExtensions = {".docx"};

bool IsZipArchive(std::string_view bytes) { return bytes.starts_with(kZipSignature); }

std::unique_ptr<ParagraphSource> OpenWord2007(std::string_view bytes, const std::string& path,
                                              const ReadingContext& /*context*/) {
    DocxDocument document = ReadDocxDocument(bytes, path);
    return std::make_unique<MemoryParagraphSource>(
        std::move(document.Paragraphs), std::vector<std::string>(), std::move(document.Tables));
}

}  // namespace

constinit const DocumentReader kDocxReader = {"Word 2007+", kDocxExtensions, IsZipArchive,
                                              OpenWord2007};

std::vector<SourceParagraph> ReadDocxParagraphs(std::string_view bytes, const std::string& path) {
    return ReadDocxDocument(bytes, path).Paragraphs;
}

DocxDocument ReadDocxDocument(std::string_view bytes, const std::string& path) {
    const OpcPackage package(bytes, path);
    const std::string main = MainPartOfWordPackage(package, path);
    constexpr std::array<std::string_view, 2> kStyleParts = {"theme", "styles"};
    const std::vector<std::vector<std::string>> styleParts =
        package.RelatedParts(main, kStyleParts);
    DocxStyles styles;
    ReadOptionalPart(package, styleParts[0], [&](const std::string& part, const std::string& name) {
        styles.ReadTheme(part, path, name);
    });
    ReadOptionalPart(package, styleParts[1], [&](const std::string& part, const std::string& name) {
        styles.ReadStyles(part, path, name);
    });

    // The main part, the largest by far, is parsed whole into a tree where it may be; else as
    // it unpacks, straight from the parser's input buffer, never held whole.
    DocxDocumentState state(styles, path, main, MostParagraphs(bytes.size()));
    if (!ParseMainPartTree(package.Archive(), path, main, state)) {
        XmlPartParser parser(state, path, main);
        const bool found = package.Archive().ReadInPieces(
            main, [&parser](std::size_t room) { return parser.Room(room); },
            [&parser](std::size_t length) { parser.ParseFilled(length); });
        if (!found) throw FileError(path, "the package lacks its main document part " + main);
        parser.Finish();
    }
    std::vector<SourceParagraph> paragraphs = state.Finish();
    return DocxDocument{std::move(paragraphs), state.TakeTables()};
}

}  // namespace cardinex
