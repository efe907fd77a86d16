#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "source/assembly/paragraph_list.h"

namespace cardinex {

// The paragraphs of a plain text in UTF-8, as a word processor would hold them; the font is
// none. Each line is a paragraph, except where the text is hard-wrapped (TextLayout): there a
// line broken at the width is joined to the next by a blank (directly after a hyphen that
// ends a word before a lower-case letter) as long as the next line continues the paragraph:
// set at the indent that its second line set (under a first-line indent, or a hanging one), in
// the same block and on the same page; the blanks that filled the lines out to the width are
// single again. A run of balanced lines holding a centred one is a centred paragraph, its lines
// parted by manual line breaks (U+000B); a line pushed to the right is a right-aligned
// paragraph, and a line indented a third of the width or more a paragraph of its own. Text is
// trimmed; tabs stay, other control characters go. A run of empty lines is one empty paragraph, so
// that the blocks stay apart. `done`, when given, is told every few megabytes how much of the text
// is read, so that it can be freed.
ParagraphList ParagraphsOfText(std::string_view text,
                               const std::function<void(std::size_t)>& done = {});

}  // namespace cardinex
