#pragma once

#include <cstdint>

#include "source/paragraph_source.h"

namespace cardinex {

// The first paragraph of the signature block that ends the document (the signatory's office
// and name, "Москва, Кремль", the date and number of signing), or the index after the last
// non-empty paragraph when the document ends otherwise. Empty paragraphs at the end belong to
// the block. A block counts only with a signatory's name ("В.ПУТИН", "А.Н. Иванов") or the
// place "Кремль" in it, so a law that ends with its text loses nothing.
std::int32_t SignatureBlockStart(ParagraphSource& source);

}  // namespace cardinex
