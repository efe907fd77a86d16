#include "source/document_format.h"

#include "core/error.h"
#include "source/opc_package.h"

namespace cardinex {
namespace {

constexpr std::string_view kRtfSignature = "{\\rtf";
constexpr std::string_view kOle2Signature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view kZipSignature = "PK\x03\x04";

// A package is a Word document when its officeDocument relationship leads to a part that
// exists and is not declared as another kind of document (a workbook, a presentation).
void CheckWordPackage(std::string_view bytes, const std::string& path) {
    const OpcPackage package(bytes, path);
    const std::optional<std::string> main = package.MainPart();
    if (!main || !package.Archive().Contains(*main)) {
        throw FileError(path, "a ZIP file without a main document part is not a Word document");
    }
    const std::string type = package.ContentType(*main);
    if (!type.empty() && type.find("wordprocessingml") == std::string::npos &&
        type.find("ms-word") == std::string::npos) {
        throw FileError(path, "not a Word document: its main part is of the type " + type);
    }
}

}  // namespace

DocumentFormat DetectDocumentFormat(std::string_view bytes, const std::string& path) {
    if (bytes.empty()) throw FileError(path, "the file is empty");
    if (bytes.starts_with(kRtfSignature)) return DocumentFormat::dfRtf;
    if (bytes.starts_with(kOle2Signature)) return DocumentFormat::dfDoc;
    if (bytes.starts_with(kZipSignature)) {
        CheckWordPackage(bytes, path);
        return DocumentFormat::dfDocx;
    }
    throw FileError(path, "not a Rich Text, Word 97-2003 or Word 2007+ document");
}

}  // namespace cardinex
