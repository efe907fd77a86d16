#include "source/file_opener.h"

#include "core/error.h"
#include "core/file_bytes.h"
#include "source/doc/doc_reader.h"
#include "source/document_format.h"
#include "source/docx/docx_reader.h"
#include "source/memory_source.h"
#include "source/rtf/rtf_reader.h"

namespace cardinex {

std::vector<SourceParagraph> ReadDocumentParagraphs(std::string_view bytes, const std::string& path,
                                                    std::vector<std::string>* warnings) {
    switch (DetectDocumentFormat(bytes, path)) {
        case DocumentFormat::dfRtf:
            return ReadRtfParagraphs(bytes, path, warnings);
        case DocumentFormat::dfDoc:
            return ReadDocParagraphs(bytes, path);
        case DocumentFormat::dfDocx:
            return ReadDocxParagraphs(bytes, path);
    }
    throw FileError(path, "unknown document format");
}

std::unique_ptr<ParagraphSource> FileDocumentOpener::Open(const std::string& path) {
    const std::string bytes = ReadFileBytes(path);
    std::vector<std::string> warnings;
    std::vector<SourceParagraph> paragraphs = ReadDocumentParagraphs(bytes, path, &warnings);
    return std::make_unique<MemoryParagraphSource>(std::move(paragraphs), std::move(warnings));
}

}  // namespace cardinex
