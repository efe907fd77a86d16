#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "converter/profile_choice.h"

namespace cardinex::cli {

// Prints the recognised structure of a law read with the profile (auto when none is given):
// the profile and why, its number and title, then one line per unit, indented by its level,
// with its heading line, identifier and number of body lines. A line break in a text shows as
// " / " and other control characters as in the paragraph dump, so each stays on its line. When the
// classic profile finds neither number nor unit, a last line says so and names the current profile.
//
// As JSON, one object: {"profile": ..., "number": ..., "title": ..., "units": [{"kind": ...,
// "number": ..., "caption": ..., "level": N, "lines": N}, ...]}, the title page left out, kind
// one of "part", "section", "chapter", "paragraph" (§) and "article".
void PrintOutline(const std::string& path, bool json, std::optional<RecognitionProfile> profile,
                  std::ostream& out);

}  // namespace cardinex::cli
