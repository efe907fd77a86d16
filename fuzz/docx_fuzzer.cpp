#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/error.h"
#include "source/docx/docx_reader.h"

// Any package must end in paragraphs or in a cardinex::Error; a crash, a hang, a sanitizer
// report or another exception is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        cardinex::ReadDocxParagraphs(std::string_view(reinterpret_cast<const char*>(data), size),
                                     "fuzz.docx");
    } catch (const cardinex::Error&) {
    }
    return 0;
}
