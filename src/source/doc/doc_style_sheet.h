#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "source/doc/doc_fib.h"
#include "source/doc/doc_properties.h"

namespace cardinex {

// A style of the style sheet with what its chain of istdBase styles gives it: for each
// property the value of the nearest style on the chain that sets it, kDocUnset where none
// does.
struct DocStyle {
    DocCharacterProperties Character;
    std::int32_t Justification = kDocUnset;
    std::int32_t InTable = kDocUnset;
    std::int32_t TableDepth = kDocUnset;
};

// The style sheet (STSH): styles by istd, and the default fonts of its header.
class DocStyleSheet {
public:
    DocStyleSheet(const DocFib& fib, std::string_view table);

    // The style with that istd; an empty style for an istd the sheet does not hold.
    const DocStyle& Style(std::int32_t istd) const {
        return istd >= 0 && static_cast<std::size_t>(istd) < styles_.size()
                   ? styles_[static_cast<std::size_t>(istd)]
                   : empty_;
    }

    const std::array<std::int32_t, fsCount>& DefaultFonts() const { return defaultFonts_; }

private:
    std::vector<DocStyle> styles_;
    DocStyle empty_;
    std::array<std::int32_t, fsCount> defaultFonts_{0, 0, 0, 0};
};

}  // namespace cardinex
