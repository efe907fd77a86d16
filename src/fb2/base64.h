#pragma once

#include <string>
#include <string_view>

namespace cardinex::fb2 {

// Standard base64 (A-Z, a-z, 0-9, "+", "/") without "=" padding and without line breaks: n bytes
// give ceil(4n / 3) characters, a trailing group's missing low bits being zero.
std::string EncodeBase64Unpadded(std::string_view bytes);

// The same with "=" padding to a multiple of four characters, as xs:base64Binary wants it.
std::string EncodeBase64(std::string_view bytes);

}  // namespace cardinex::fb2
