/*
 * Tests a line for amendment-note wording by plain substring search.
 */
#include "recognize/revision_note.h"

namespace cardinex {

bool IsRevisionNote(std::string_view text) {
    return text.find("в ред.") != std::string_view::npos ||
           text.find("введена") != std::string_view::npos;
}

}  // namespace cardinex
