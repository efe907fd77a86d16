#include "windows1251_decoder.h"

#include <unicode/unistr.h>

namespace cardinex::testing {

std::string Windows1251ToUtf8(std::string_view bytes) {
    // Every byte value has a character in Windows-1251 except 0x98, which ICU maps to U+FFFD.
    const icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), "windows-1251");
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace cardinex::testing
