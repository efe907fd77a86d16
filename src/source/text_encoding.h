#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cardinex {

// The encodings that the texts and web pages of laws come in, as ICU names them.

struct ByteOrderMark {
    std::string_view encoding;  // "UTF-8", "UTF-16LE" or "UTF-16BE"
    std::size_t length = 0;     // of the mark, in bytes
};

// The byte-order mark that the bytes begin with; nothing without one.
std::optional<ByteOrderMark> ByteOrderMarkOf(std::string_view bytes);

// The encoding of a label as a page declares it ("windows-1251", "cp1251", "koi8-r", "utf-8");
// nothing for a label that names no encoding known here.
std::optional<std::string> EncodingNamed(std::string_view label);

// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// The encoding of bytes that neither a mark nor a declaration names: UTF-8 when they are
// well-formed UTF-8, else the one of Windows-1251, KOI8-R and CP866 under which they read most
// like Russian text (the lower-case letters that Russian uses most).
std::string GuessEncoding(std::string_view bytes);

// The bytes, which hold no byte-order mark, in UTF-8; a byte sequence that has no character in
// the encoding becomes U+FFFD.
std::string DecodeToUtf8(std::string_view bytes, std::string_view encoding);

}  // namespace cardinex
