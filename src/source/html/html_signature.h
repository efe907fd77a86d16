#pragma once

#include <string_view>

namespace cardinex {

// True when the bytes start as a web page does: after an optional byte-order mark, blanks and
// comments, with "<!DOCTYPE html" (in any case), "<html", or an XML declaration followed by
// either.
bool LooksLikeHtml(std::string_view bytes);

}  // namespace cardinex
