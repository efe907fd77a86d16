/*
 * Tells whether a text carries one of the fixed marks of a legal database's export service page.
 */
#include "recognize/cover_page.h"

#include <array>

namespace cardinex {
namespace {

constexpr std::array<std::string_view, 7> kCoverMarks = {
    "Документ предоставлен",
    "Дата сохранения",
    "КонсультантПлюс",
    "www.consultant.ru",
    "www.garant.ru",
    "Система ГАРАНТ",
    "Информационно-правовое обеспечение",
};

}  // namespace

// A case-sensitive substring search: one mark anywhere in the text is enough, and an empty text
// matches none.
bool IsCoverText(std::string_view text) {
    for (const std::string_view mark : kCoverMarks) {
        if (text.find(mark) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace cardinex
