#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardinex {

// The encoding label that a page declares before its body, as browsers look for it: a <meta
// charset>, a <meta http-equiv="Content-Type"> whose content names a charset, or the XML
// declaration's encoding ("windows-1251", "utf-8"); nothing where the page declares none.
std::optional<std::string> DeclaredEncodingLabel(std::string_view bytes);

// The encoding of a page's bytes as ICU names it, and the length of its byte-order mark.
struct PageEncoding {
    std::string Name;
    std::size_t MarkLength = 0;
};

// The byte-order mark's encoding, else the one the page declares, else the one its bytes read
// best in (text_encoding.h). A sentence goes to `warnings` where the declared label names no
// encoding known here.
PageEncoding EncodingOfPage(std::string_view bytes, std::vector<std::string>& warnings);

// True for the name of UTF-8, in any case.
bool IsUtf8Name(std::string_view name);

}  // namespace cardinex
