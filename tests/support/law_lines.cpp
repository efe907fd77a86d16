/*
 * Flattens a law's content into normalized text lists in reading order, for comparing. LawLines
 * takes each item's lines as they are; BookLines goes through BookTables, giving lines outside
 * tables as they are and table cells either line by line or as one joined text per cell. Both run
 * through ItemTexts, which puts each item after the first behind its heading and revision note,
 * then drops what normalizes to empty.
 */
#include "law_lines.h"

#include "core/book_tables.h"

namespace cardinex::testing {
namespace {

void AddCellLines(const BookCell& cell, const std::vector<std::string>& lines,
                  std::vector<std::string>& texts) {
    // A part with a line index gives that line; any other names a nested table whose cells are
    // added row by row, recursively.
    for (const CellPart& part : cell.Parts) {
        if (part.Line >= 0) {
            texts.push_back(lines[static_cast<std::size_t>(part.Line)]);
            continue;
        }
        for (const BookRow& row : cell.Tables[static_cast<std::size_t>(part.Table)].Rows) {
            for (const BookCell& nested : row.Cells) AddCellLines(nested, lines, texts);
        }
    }
}

// The texts of the law in reading order, normalized: for each unit its heading line and
// revision note, then for every item what addBody(index, item, texts) adds.
template <typename AddBody>
std::vector<std::string> ItemTexts(const LawContent& content, AddBody addBody) {
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < content.ItemCount(); ++i) {
        const TContentItem& item = content.GetItem(i);
        // The first item gets no heading or revision note.
        if (i > 0) {
            texts.push_back(HeadingLine(item));
            texts.push_back(item.RevisionNote);
        }
        addBody(i, item, texts);
    }
    return NonEmptyTexts(texts);
}

}  // namespace

std::string NormalizedText(std::string_view text) {
    std::string normalized;
    bool blank = false;
    for (const char c : text) {
        // Every byte up to space, tabs and newlines included, counts as blank, while bytes above
        // 0x7F are kept; blanks before the first kept byte and after the last are dropped and any
        // run between becomes one space, so "  a\t\n b " gives "a b".
        if (static_cast<unsigned char>(c) <= ' ') {
            blank = !normalized.empty();
            continue;
        }
        if (blank) normalized += ' ';
        blank = false;
        normalized += c;
    }
    return normalized;
}

std::vector<std::string> NonEmptyTexts(const std::vector<std::string>& texts) {
    std::vector<std::string> nonEmpty;
    for (const std::string& text : texts) {
        std::string normalized = NormalizedText(text);
        if (!normalized.empty()) nonEmpty.push_back(std::move(normalized));
    }
    return nonEmpty;
}

std::vector<std::string> LawLines(const LawContent& content) {
    return ItemTexts(content,
                     [](std::int32_t, const TContentItem& item, std::vector<std::string>& texts) {
                         texts.insert(texts.end(), item.Lines.begin(), item.Lines.end());
                     });
}

std::vector<std::string> BookLines(const LawContent& content, CellTexts cells) {
    const BookTables tables(content);
    const auto addCell = [&](const BookCell& cell, const std::vector<std::string>& lines,
                             std::vector<std::string>& texts) {
        std::vector<std::string> cellLines;
        AddCellLines(cell, lines, cellLines);
        if (cells == CellTexts::ctLines) {
            texts.insert(texts.end(), cellLines.begin(), cellLines.end());
            return;
        }
        std::string joined;
        // Each line is followed by a space, which normalization removes at the end; a cell with no
        // lines yields "" and is dropped.
        for (const std::string& line : cellLines) joined.append(line).append(" ");
        texts.push_back(joined);
    };
    return ItemTexts(content, [&](std::int32_t index, const TContentItem& item,
                                  std::vector<std::string>& texts) {
        ForEachBodyPart(
            item, tables.Of(index), [&](std::int32_t line) { texts.push_back(item.Lines[line]); },
            [&](const TableRun& run) {
                for (const BookRow& row : run.Table.Rows) {
                    for (const BookCell& cell : row.Cells) addCell(cell, item.Lines, texts);
                }
            });
    });
}

}  // namespace cardinex::testing
