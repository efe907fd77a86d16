#pragma once

#include <string>
#include <string_view>

namespace cardinex {

// A copy of a law number fit for identifiers and file names: "-" becomes "." and the Cyrillic
// capitals Ф, К, З, П, Л become F, K, Z, P, L, so "12-ФЗ" becomes "12.FZ". The comparison is
// exact; no other character changes.
std::string MapNameChars(std::string_view name);

}  // namespace cardinex
