#pragma once

#include <string_view>

namespace cardinex {

// True for a line that only a legal database's cover page holds: "Документ предоставлен
// КонсультантПлюс", its web address, "Дата сохранения: ...".
bool IsCoverText(std::string_view text);

}  // namespace cardinex
