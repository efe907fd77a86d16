#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "source/doc/doc_fib.h"

namespace cardinex {

struct DocFont {
    std::string Name;  // the primary name, UTF-8
    std::uint8_t Charset = 0;
};

// The fonts of the font table (SttbfFfn) in ftc order. Names are read as far as the table
// holds them; a damaged table gives fewer fonts.
std::vector<DocFont> ReadDocFontTable(const DocFib& fib, std::string_view table);

}  // namespace cardinex
