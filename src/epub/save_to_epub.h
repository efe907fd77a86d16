#pragma once

#include <string>

#include "commit/staged_files.h"
#include "core/conversion_time.h"
#include "core/prepared_book.h"
#include "core/status_sink.h"

namespace cardinex::epub {

// The book's identifier: "urn:uuid:" and the name-based UUID of "urn:cardinex:law:" followed by
// the law number, so every conversion of one law gives its book the same identifier.
std::string BookIdentifier(const std::string& lawNumber);

// Writes the law as an EPUB 3 book to fileName (used as given): the title page first, then the
// content documents of PlanBookLayout, a navigation document and an NCX with every unit, the
// stylesheet, and the book's cover when it has one. The units' ids are those of the book, as in
// the strict FB2 file. Reports "Сохранение в формате EPUB ...", each unit's heading line and the
// progress, then 100 after staging the book among the outputs, which put it in place on their
// Commit.
void SaveToEpub(const PreparedBook& book, StatusSink& sink, const std::string& fileName,
                ConversionTime conversionTime, commit::StagedFiles& outputs);

}  // namespace cardinex::epub
