#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cardinex {

// The encodings that the texts and web pages of laws come in, as ICU names them.

struct ByteOrderMark {
    std::string_view Encoding;  // "UTF-8", "UTF-16LE" or "UTF-16BE"
    std::size_t Length = 0;     // of the mark, in bytes
};

// The byte-order mark that the bytes begin with; nothing without one.
std::optional<ByteOrderMark> ByteOrderMarkOf(std::string_view bytes);

// The encoding of a label as a page declares it ("windows-1251", "cp1251", "koi8-r", "utf-8");
// nothing for a label that names no encoding known here.
std::optional<std::string> EncodingNamed(std::string_view label);

// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// True when the bytes are text rather than binary data: they begin with a byte-order mark, or
// their first 64 KB hold no NUL byte and hardly any other control character (tab, line and
// page ends and the end-of-file mark of old DOS texts aside). Whether they are text of some
// encoding, not which.
bool LooksLikeText(std::string_view bytes);

// The encoding of bytes that neither a mark nor a declaration names: UTF-8 when they are
// well-formed UTF-8, or when their first 64 KB hold more well-formed sequences of several bytes
// than malformed ones (UTF-8 with a damaged spot, which no single-byte Cyrillic text looks
// like); else the one of Windows-1251, KOI8-R and CP866 under which they read most like Russian
// text (the lower-case letters that Russian uses most).
std::string GuessEncoding(std::string_view bytes);

// The bytes, which hold no byte-order mark, in UTF-8; a byte sequence that has no character in
// the encoding becomes U+FFFD.
std::string DecodeToUtf8(std::string_view bytes, std::string_view encoding);

// Decodes a text into UTF-8 a piece at a time, so that a large text and its UTF-8 need not
// both be held whole. A byte sequence without a character in the encoding becomes U+FFFD, also
// one that a piece cuts (it goes on in the next) or the last piece leaves unfinished.
class Utf8Decoder {
public:
    explicit Utf8Decoder(std::string_view encoding);
    ~Utf8Decoder();
    Utf8Decoder(const Utf8Decoder&) = delete;
    Utf8Decoder& operator=(const Utf8Decoder&) = delete;

    // Appends the UTF-8 of the next piece of the text to `out`; `last` for the final piece.
    void Append(std::string_view bytes, bool last, std::string& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace cardinex
