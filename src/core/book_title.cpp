/*
 * Builds a one-line e-book title from the recognized law title or the title page.
 */
#include "core/book_title.h"

#include "core/text.h"

namespace cardinex {

std::string BookTitle(const LawContent& content) {
    if (!Trim(content.LawTitle).empty()) return std::string(Trim(content.LawTitle));
    std::string title;
    if (content.ItemCount() > 0) {
        for (const std::string& line : content.GetItem(0).Lines) {
            const std::string_view text = Trim(line);
            if (text.empty()) continue;
            // The title page's trimmed lines are joined by single blanks, and blank lines are
            // skipped.
            if (!title.empty()) title += ' ';
            title += text;
        }
    }
    return title.empty() ? "Закон" : title;
}

}  // namespace cardinex
