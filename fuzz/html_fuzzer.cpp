#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/error.h"
#include "source/html/html_reader.h"

// Any input must end in paragraphs or in a cardinex::Error; a crash, a hang, a sanitizer
// report or another exception is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        cardinex::ReadHtmlParagraphs(std::string_view(reinterpret_cast<const char*>(data), size),
                                     "fuzz.html");
    } catch (const cardinex::Error&) {
    }
    return 0;
}
