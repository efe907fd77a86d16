#include "core/prepared_book.h"

#include "core/section_id.h"

namespace cardinex {

PreparedBook PrepareBook(const LawContent& content, const std::string& coverFileName) {
    // Braced initializers are evaluated in order, so the units come before the cover.
    return {content, BuildUnitTree(content, kIdPrefix), ReadCoverPictureIfAny(coverFileName),
            BookTables(content)};
}

}  // namespace cardinex
