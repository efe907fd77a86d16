#pragma once

#include <string>
#include <vector>

#include "core/law_content.h"
#include "core/unit_tree.h"
#include "epub/book_layout.h"

namespace cardinex::epub {

inline constexpr const char* kNavigationFile = "nav.xhtml";
inline constexpr const char* kNcxFile = "toc.ncx";

// The navigation document: a table of contents ("toc" nav) with the title page first and then
// every unit by its heading line, nested as the units are, each linking to its heading.
std::string NavigationXhtml(const LawContent& content, const std::vector<UnitNode>& units,
                            const BookLayout& layout);

// The same table of contents as an NCX for readers of EPUB 2, under the book's identifier.
std::string NcxDocument(const LawContent& content, const std::vector<UnitNode>& units,
                        const BookLayout& layout, const std::string& identifier);

}  // namespace cardinex::epub
