#include "core/content_item.h"

#include <cstring>

namespace cardinex {
namespace {

// memmem skips along the text by whole needles; string_view::find stops at every byte equal to
// the needle's first one, and in Cyrillic UTF-8 that is every other byte.
bool Contains(std::string_view text, std::string_view needle) {
    return memmem(text.data(), text.size(), needle.data(), needle.size()) != nullptr;
}

}  // namespace

std::string HeadingLine(const TContentItem& item) {
    std::string line(LevelNames.at(item.Kind));
    line.append(" ").append(item.Number).append(". ").append(item.Caption);
    return line;
}

bool IsRevisionNote(std::string_view text) {
    return Contains(text, "в ред.") || Contains(text, "введена");
}

}  // namespace cardinex
