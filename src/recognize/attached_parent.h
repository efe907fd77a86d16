#pragma once

#include <cstdint>
#include <string_view>

#include "core/law_content.h"

namespace cardinex {

// The level of the unit that an appendix is attached to: the nearest approved document or
// appendix that encloses the last unit of the content (that unit included) and whose name the
// reference names by its first word ("Порядку ..." names "ПОРЯДОК ...", "заявлению ..." names
// "ЗАЯВЛЕНИЕ ..." or "ФОРМА ЗАЯВЛЕНИЯ"); -1 when none is, as for "постановлению ...", the act
// itself.
std::int32_t AttachedParentLevel(const LawContent& content, std::string_view reference);

}  // namespace cardinex
