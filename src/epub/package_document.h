#pragma once

#include <optional>
#include <string>

#include "core/conversion_time.h"
#include "core/cover_picture.h"
#include "core/law_content.h"
#include "epub/book_layout.h"

namespace cardinex::epub {

// The folder of the book's files inside the container, and the package document's path.
inline constexpr const char* kBookFolder = "OEBPS/";
inline constexpr const char* kPackagePath = "OEBPS/content.opf";

// What META-INF/container.xml says: where the package document is.
std::string ContainerXml();

// The package document: metadata (identifier, the law's title, language "ru", the time of
// modification, the cover), the manifest of every file of the book, and the spine, which reads
// the title page first and then the content documents in order.
std::string PackageDocument(const LawContent& content, const BookLayout& layout,
                            const std::optional<CoverPicture>& cover, const std::string& identifier,
                            ConversionTime modified);

// The book's name for a cover picture of that type: "cover.jpg" or "cover.png".
std::string CoverFileName(const CoverPicture& cover);

}  // namespace cardinex::epub
