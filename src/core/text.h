#pragma once

// Text helpers. All text inside Cardinex is UTF-8; a "character" is a Unicode code point, and
// counts and positions are in code points. Case rules are Unicode's (ICU), so Cyrillic and
// Latin letters behave alike.

#include <cstddef>
#include <string>
#include <string_view>

namespace cardinex {

// Removes U+0000 to U+0020 from both ends. U+00A0 (no-break space) stays.
std::string_view Trim(std::string_view text);

// The text trimmed as Trim trims it, in its own buffer rather than a copy.
std::string Trimmed(std::string text);

std::size_t CodePointCount(std::string_view text);

// Byte offset at which the code point with the given 0-based index starts; the text's size
// when it has no more code points than that.
std::size_t CodePointOffset(std::string_view text, std::size_t index);

// The text without its first `count` code points.
std::string_view DropCodePoints(std::string_view text, std::size_t count);

// Case-insensitive equality under Unicode case folding.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// True when the first CodePointCount(prefix) code points of text equal prefix, ignoring case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

// Upper-cases by Unicode rules (root locale).
std::string ToUpper(std::string_view text);

// Appends a code point as UTF-8; a surrogate or a value past U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace cardinex
