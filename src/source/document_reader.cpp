/*
 * Lists every reader in one table, and from it derives the reader lookup, the format names in the
 * error message and the lists of extensions. ReaderOf tries the readers in the table's order and
 * returns the first whose Recognises accepts the bytes, so an earlier reader wins over a later one
 * that would accept them too.
 */
#include "source/document_reader.h"

#include <array>

#include "core/error.h"
#include "source/doc/doc_reader.h"
#include "source/docx/docx_reader.h"
#include "source/html/html_reader.h"
#include "source/rtf/rtf_reader.h"
#include "source/text/text_reader.h"

namespace cardinex {
namespace {

constexpr std::array<const DocumentReader*, 5> kReaders = {&kRtfReader, &kDocReader, &kDocxReader,
                                                           &kHtmlReader, &kTextReader};

// "a Rich Text, Word 97-2003, Word 2007+ or HTML document"
std::string FormatNames() {
    std::string names;
    for (std::size_t i = 0; i < kReaders.size(); ++i) {
        // ", " goes between names and " or " before the last one, so the names A, B and C give "A,
        // B or C".
        if (i > 0) names += i + 1 == kReaders.size() ? " or " : ", ";
        names += kReaders[i]->Name;
    }
    return names;
}

}  // namespace

std::span<const DocumentReader* const> DocumentReaders() { return kReaders; }

const DocumentReader& ReaderOf(std::string_view bytes, const std::string& path) {
    // Empty bytes are refused before any reader sees them.
    if (bytes.empty()) throw FileError(path, "the file is empty");
    for (const DocumentReader* reader : kReaders) {
        if (reader->Recognises(bytes)) return *reader;
    }
    throw FileError(path, "not a " + FormatNames() + " document");
}

std::string ReadableExtensions(std::string_view separator, std::string_view prefix) {
    std::string list;
    for (const DocumentReader* reader : kReaders) {
        for (const std::string_view extension : reader->Extensions) {
            // The separator goes before every extension but the first, and the prefix goes before
            // each one.
            if (!list.empty()) list += separator;
            list.append(prefix).append(extension);
        }
    }
    return list;
}

}  // namespace cardinex
