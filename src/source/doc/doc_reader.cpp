/*
 * Reads a Word 97-2003 or Word 6/95 binary document into a paragraph list, and defines the
 * format's entry in the table of readers. ReadDocParagraphList opens the compound file, checks it
 * for an encrypted package and hands the WordDocument stream to ReadDocStreams. ReadDocStreams
 * reads the FIB and fetches the table stream that the FIB names. It parses the piece table, style
 * sheet, font table, two sets of property runs and the section ends, then lets DocDocumentState
 * build the paragraphs from them. The registered opener wraps that list in a ParagraphListSource.
 */
#include "source/doc/doc_reader.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/error.h"
#include "source/assembly/paragraph_list_source.h"
#include "source/containers/compound_file.h"
#include "source/containers/encrypted_package.h"
#include "source/doc/doc_bytes.h"
#include "source/doc/doc_document_state.h"

namespace cardinex {
namespace {

// The character positions of the section marks: each section but the last ends with one, at
// the position before the next section's start.
std::vector<std::uint32_t> ReadSectionEnds(const DocFib& fib, std::string_view table) {
    const std::string_view sections =
        DocSlice(table, fib.SectionTable.Offset, fib.SectionTable.Size);
    constexpr std::size_t kSectionDescriptorSize = 12;
    // The section PLC holds n+1 positions and n descriptors of 12 bytes. For example, 52 bytes
    // give (52-4)/16 = 3 sections.
    const std::size_t count =
        sections.size() < 4 ? 0 : (sections.size() - 4) / (4 + kSectionDescriptorSize);
    std::vector<std::uint32_t> ends;
    // Reads positions 1 through n of the PLC and records each one minus one. A position of 0 is
    // skipped because no character comes before it.
    for (std::size_t index = 1; index <= count; ++index) {
        const std::uint32_t start = DocU32(sections, 4 * index);
        if (start > 0) ends.push_back(start - 1);
    }
    // Sorted, so the result is in ascending order even when the PLC's positions are not.
    std::sort(ends.begin(), ends.end());
    return ends;
}

}  // namespace

ParagraphList ReadDocStreams(
    std::string_view wordDocument,
    const std::function<std::optional<std::string>(std::string_view)>& readStream,
    const std::string& path) {
    const DocFib fib = ReadDocFib(wordDocument, path);
    std::optional<std::string> tableStream;
    // Only Word 97 and later have a separate table stream, chosen by a FIB flag. Without that
    // stream none of the structures can be found.
    if (!fib.Word6) {
        tableStream = readStream(fib.TableStreamOne ? "1Table" : "0Table");
        if (!tableStream) throw FileError(path, "damaged Word document: it has no table stream");
    }
    // For Word 6/95 the FIB's offsets point into the WordDocument stream itself, so that stream
    // serves as the table.
    const std::string_view table = fib.Word6 ? wordDocument : *tableStream;

    // Every structure is read from the same FIB and table. The piece table is clipped to the size
    // of the WordDocument stream.
    const DocStructures document{
        fib,
        wordDocument,
        ReadDocPieceTable(fib, table, wordDocument.size(), path),
        DocStyleSheet(fib, table),
        ReadDocFontTable(fib, table),
        DocPropertyRuns(fib, table, wordDocument, false),
        DocPropertyRuns(fib, table, wordDocument, true),
        ReadSectionEnds(fib, table),
    };
    return DocDocumentState(document).Read();
}

std::vector<SourceParagraph> ReadDocParagraphs(std::string_view bytes, const std::string& path) {
    // Builds the compact list, then takes every paragraph out of it.
    return ReadDocParagraphList(bytes, path).TakeAll();
}

ParagraphList ReadDocParagraphList(std::string_view bytes, const std::string& path) {
    const CompoundFile file(bytes, path);
    // The encryption check runs before any stream is read.
    ThrowIfEncryptedPackage(file, path);
    std::string storage;
    const std::optional<std::string_view> wordDocument =
        file.ReadStreamView("WordDocument", storage);
    if (!wordDocument) {
        throw FileError(path, "damaged Word document: it has no WordDocument stream");
    }
    return ReadDocStreams(
        *wordDocument, [&file](std::string_view name) { return file.ReadStream(name); }, path);
}

namespace {

constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::array<std::string_view, 1> kDocExtensions = {".doc"};

// Matches any buffer that starts with the compound file signature.
bool IsCompoundFile(std::string_view bytes) { return bytes.starts_with(kCompoundFileSignature); }

std::unique_ptr<ParagraphSource> OpenWord97(std::string_view bytes, const std::string& path,
                                            const ReadingContext& /*context*/) {
    return std::make_unique<ParagraphListSource>(ReadDocParagraphList(bytes, path));
}

}  // namespace

constinit const DocumentReader kDocReader = {"Word 97-2003", kDocExtensions, IsCompoundFile,
                                             OpenWord97};

}  // namespace cardinex
