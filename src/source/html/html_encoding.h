#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardinex {

// The encoding label that a page declares before its body, as browsers look for it: a <meta
// charset>, a <meta http-equiv="Content-Type"> whose content names a charset, or the XML
// declaration's encoding ("windows-1251", "utf-8"); nothing where the page declares none.
std::optional<std::string> DeclaredEncodingLabel(std::string_view bytes);

// The page's text in UTF-8 without a byte-order mark: a view of the bytes where they are
// well-formed UTF-8 already, else of `decoded`, which then holds them decoded. The encoding is
// the byte-order mark's, else the one the page declares, else the one its bytes read best in
// (text_encoding.h). A sentence goes to `warnings` where the page's bytes do not all read in the
// encoding it declares, or the declared label names no encoding known here.
std::string_view PageInUtf8(std::string_view bytes, std::string& decoded,
                            std::vector<std::string>& warnings);

}  // namespace cardinex
