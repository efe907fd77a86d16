#pragma once

#include <cstddef>
#include <string_view>

namespace cardinex::xml {

// How many bytes at the start of `text` XML escaping copies unchanged, as far as a quick scan in
// steps of 16 bytes can tell: printable ASCII other than '&', '<', '>' (and '"' where
// `inAttribute`), and well-formed two-byte UTF-8 sequences (U+0080 to U+07FF, Cyrillic among
// them), which are always XML characters. The count ends at a character boundary; it stops at
// the first step that holds anything else (a control character, a longer sequence, a damaged
// one), which is left for a careful look character by character. Where the scans take a byte at
// a time (core/quick_scans.h), the count is 0.
std::size_t PlainTextPrefix(std::string_view text, bool inAttribute);

// The bytes one step of PlainTextPrefix looks at.
constexpr std::size_t kPlainTextStep = 16;

}  // namespace cardinex::xml
