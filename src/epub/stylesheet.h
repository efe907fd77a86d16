#pragma once

namespace cardinex::epub {

// The book's stylesheet: the typography of a law, with centred headings, justified body text,
// revision notes smaller and in italics, and the title page centred.
extern const char* const kStylesheet;

}  // namespace cardinex::epub
