#pragma once

namespace cardinex {

// The code page of the Symbol character set: every text byte b, ASCII too, stands for
// U+F000 + b, as the office suite keeps the characters of symbol fonts.
constexpr int kSymbolCodePage = 42;

// The code page that Windows uses for a font character set (RTF \fcharsetN, a Word font's
// chs), or 0 for a character set that names none (the document's own code page applies then).
int CodePageOfCharset(int charset);

}  // namespace cardinex
