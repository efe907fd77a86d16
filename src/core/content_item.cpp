#include "core/content_item.h"

#include <cstring>

namespace cardinex {

std::string HeadingLine(const TContentItem& item) {
    std::string line(LevelNames.at(item.Kind));
    line.append(" ").append(item.Number).append(". ").append(item.Caption);
    return line;
}

// Both marks start with the letter "в", whose UTF-8 form D0 B2 is the only one in Russian text
// to end in B2: one scan stops at each "в" and looks at what follows, where a search for each
// mark would read the whole line twice (every line of a law passes here, in the recognition and
// in the writers).
bool IsRevisionNote(std::string_view text) {
    const char* const end = text.data() + text.size();
    for (const char* at = text.data(); end - at > 1;) {
        const auto* second = static_cast<const char*>(std::memchr(at + 1, 0xB2, end - at - 1));
        if (second == nullptr) return false;
        if (second[-1] == '\xD0') {
            const std::string_view rest(second + 1, end - second - 1);
            if (rest.starts_with(" ред.") || rest.starts_with("ведена")) return true;
        }
        at = second;
    }
    return false;
}

}  // namespace cardinex
