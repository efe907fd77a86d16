#include "recognize/quoted_insertion.h"

#include <array>

namespace cardinex {
namespace {

constexpr std::array<std::string_view, 3> kOpeningMarks = {"«", "“", "„"};
constexpr std::array<std::string_view, 2> kClosingMarks = {"»", "”"};

// The size of the mark the text begins with; 0 when it begins with none of them.
template <std::size_t N>
std::size_t MarkAt(std::string_view text, const std::array<std::string_view, N>& marks) {
    for (const std::string_view mark : marks) {
        if (text.starts_with(mark)) return mark.size();
    }
    return 0;
}

}  // namespace

bool QuotedInsertion::Take(std::string_view text) {
    if (!Open() && !text.starts_with('"') && MarkAt(text, kOpeningMarks) == 0) return false;
    Count(text);
    return true;
}

void QuotedInsertion::Count(std::string_view text) {
    // Every mark begins with one of these bytes; the text between them is skipped whole.
    for (std::size_t next = text.find_first_of("\"\xC2\xE2"); next != std::string_view::npos;
         next = text.find_first_of("\"\xC2\xE2")) {
        text.remove_prefix(next);
        if (text.front() == '"') {
            straightOpen_ = !straightOpen_;
            text.remove_prefix(1);
        } else if (const std::size_t opening = MarkAt(text, kOpeningMarks); opening > 0) {
            ++depth_;
            text.remove_prefix(opening);
        } else if (const std::size_t closing = MarkAt(text, kClosingMarks); closing > 0) {
            if (depth_ > 0) --depth_;
            text.remove_prefix(closing);
        } else {
            text.remove_prefix(1);
        }
    }
}

}  // namespace cardinex
