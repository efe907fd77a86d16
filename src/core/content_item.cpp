#include "core/content_item.h"

namespace cardinex {

std::string HeadingLine(const TContentItem& item) {
    std::string line(LevelNames.at(item.Kind));
    line.append(" ").append(item.Number).append(". ").append(item.Caption);
    return line;
}

}  // namespace cardinex
