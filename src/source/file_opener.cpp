#include "source/file_opener.h"

#include "core/error.h"
#include "core/file_bytes.h"
#include "source/doc/doc_reader.h"
#include "source/document_format.h"
#include "source/docx/docx_reader.h"
#include "source/memory_source.h"
#include "source/paragraph_list_source.h"
#include "source/rtf/rtf_reader.h"

namespace cardinex {

namespace {

std::vector<SourceParagraph> ReadParagraphsOfFormat(DocumentFormat format, std::string_view bytes,
                                                    const std::string& path,
                                                    std::vector<std::string>* warnings) {
    switch (format) {
        case DocumentFormat::dfRtf:
            return ReadRtfParagraphs(bytes, path, warnings);
        case DocumentFormat::dfDoc:
            return ReadDocParagraphs(bytes, path);
        case DocumentFormat::dfDocx:
            return ReadDocxParagraphs(bytes, path);
    }
    throw FileError(path, "unknown document format");
}

}  // namespace

std::unique_ptr<ParagraphSource> FileDocumentOpener::Open(const std::string& path) {
    FileBuffer file = FileBuffer::Read(path);
    const std::string_view bytes = file.Bytes();
    std::vector<std::string> warnings;
    const DocumentFormat format = DetectDocumentFormat(bytes, path);
    if (format == DocumentFormat::dfRtf) {
        // Rich Text is read from start to end, so the file's pages are freed as the reading
        // passes them: the file and its paragraphs are never both held whole.
        ParagraphList paragraphs = ReadRtfParagraphList(
            bytes, path, &warnings, [&file](std::size_t done) { file.Discard(done); });
        return std::make_unique<ParagraphListSource>(std::move(paragraphs), std::move(warnings));
    }
    std::vector<SourceParagraph> paragraphs =
        ReadParagraphsOfFormat(format, bytes, path, &warnings);
    return std::make_unique<MemoryParagraphSource>(std::move(paragraphs), std::move(warnings));
}

}  // namespace cardinex
