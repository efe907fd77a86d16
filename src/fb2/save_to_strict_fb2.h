#pragma once

#include <string>

#include "commit/staged_files.h"
#include "core/conversion_time.h"
#include "core/prepared_book.h"
#include "core/status_sink.h"

namespace cardinex::fb2 {

// Writes the law as an FB2 e-book that validates against the FictionBook 2.0 schema, holding
// every line, revision note and unit of the classic file in the same order and nesting:
//  - the description in the schema's order, "book-title" the law's title as text, and a
//    document-info with the conversion date and version 1.0;
//  - the title page's lines as the body's "title";
//  - each unit a "section" whose "title" holds the heading line and the revision note (in an
//    "emphasis" inside a "p"). A unit with nested units holds its own lines in its "annotation",
//    ahead of the nested sections, since a section holds either paragraphs or sections; a unit
//    with neither holds one "empty-line", since a section may not end with its title;
//  - the tables of BookTables as "table" in the place of their lines: a heading row's cells
//    "th", the others "td", with "colspan" and "rowspan" where a merge passes one cell; a
//    cell's lines, and those of a table nested in it, parted by CR LF, as a cell holds text
//    only;
//  - section ids those of the book's units: the classic ids, each made unique and a valid xs:ID;
//  - the book's cover, when it has one, declared as the type its first bytes show, with padded
//    base64.
// Reports "Сохранение в строгом формате FictionBook2 ...", each unit's heading line and the
// progress, then 100 after staging the file among the outputs, which put it in place on their
// Commit.
void SaveToStrictFB2(const PreparedBook& book, StatusSink& sink, const std::string& fileName,
                     ConversionTime conversionTime, commit::StagedFiles& outputs);

}  // namespace cardinex::fb2
