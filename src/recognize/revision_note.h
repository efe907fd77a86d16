#pragma once

#include <string_view>

namespace cardinex {

// True for an amendment note among a heading's lines: the text holds "в ред." or "введена",
// compared exactly, so "В ред." with a capital letter is no note.
bool IsRevisionNote(std::string_view text);

}  // namespace cardinex
