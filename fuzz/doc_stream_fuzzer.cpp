#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/error.h"
#include "source/doc/doc_reader.h"

// The WordDocument and table streams straight into the Word 97-2003 reader, past the
// compound file (mutations of whole files seldom get through its checks to the reader's
// parsing). The input is the WordDocument stream's size in four little-endian
// bytes, that stream, then the table stream; make_doc_stream_seeds writes seeds in that form.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::uint32_t wordSize = 0;
    for (int index = 3; index >= 0; --index) wordSize = wordSize << 8 | data[index];
    const std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);
    const std::string_view wordDocument = rest.substr(0, wordSize);
    const std::string table(rest.substr(wordDocument.size()));
    try {
        cardinex::ReadDocStreams(
            wordDocument, [&table](std::string_view) { return std::optional<std::string>(table); },
            "fuzz.doc");
    } catch (const cardinex::Error&) {
    }
    return 0;
}
