#pragma once

#include <cstdint>

namespace cardinex {

// The character of a byte of an 8-bit piece in a Word 97 or later document. The format
// fixes this table: Windows-1252 for the most part, but 0x80, 0x8E and 0x9E, among others,
// stand for themselves.
char32_t DocEightBitCharacter(unsigned char byte);

// The Windows code page of a language id (the text of Word 6 and 95 documents is 8-bit in the
// code page of the system that wrote it), or 0 when the language does not tell one.
int CodePageOfLanguage(std::uint16_t language);

}  // namespace cardinex
