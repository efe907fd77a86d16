#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/book_tables.h"
#include "core/cover_picture.h"
#include "core/law_content.h"
#include "core/unit_tree.h"

namespace cardinex {

// A loaded law made ready for the e-books: its units as a tree with the ids both e-books give
// them (BuildUnitTree with kIdPrefix), its cover picture, if any, and the tables they write. A
// conversion prepares the law once and hands the same book to the strict FB2 and the EPUB writer,
// also when the two are written side by side: nothing in it changes once made. The units point into
// the content, which must stay as it is while the book is in use.
struct PreparedBook {
    const LawContent& Content;
    std::vector<UnitNode> Units;
    std::optional<CoverPicture> Cover;
    BookTables Tables;
};

// The units first, then the cover (ReadCoverPictureIfAny): a unit without a place in the tree
// raises its Error before a cover that is no JPEG or PNG picture raises its FileError.
PreparedBook PrepareBook(const LawContent& content, const std::string& coverFileName);

}  // namespace cardinex
