#include "source/document_format.h"

#include <zip.h>

#include <memory>
#include <string_view>

#include "core/error.h"
#include "source/file_bytes.h"

namespace cardinex {
namespace {

constexpr std::string_view kRtfSignature = "{\\rtf";
constexpr std::string_view kOle2Signature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view kZipSignature = "PK\x03\x04";

bool ZipHoldsWordDocument(const std::string& path) {
    int error = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(path.c_str(), ZIP_RDONLY, &error), &zip_discard);
    return archive && zip_name_locate(archive.get(), "word/document.xml", 0) >= 0;
}

}  // namespace

TDocumentFormat DetectDocumentFormat(const std::string& path) {
    const std::string head = ReadFileHead(path, kOle2Signature.size());
    if (head.empty()) throw FileError(path, "the file is empty");
    if (head.starts_with(kRtfSignature)) return TDocumentFormat::dfRtf;
    if (head.starts_with(kOle2Signature)) return TDocumentFormat::dfDoc;
    if (head.starts_with(kZipSignature)) {
        if (ZipHoldsWordDocument(path)) return TDocumentFormat::dfDocx;
        throw FileError(path, "a ZIP file without word/document.xml is not a Word document");
    }
    throw FileError(path, "not a Rich Text, Word 97-2003 or Word 2007+ document");
}

}  // namespace cardinex
