#include "source/docx/docx_tables.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "source/docx/docx_properties.h"

namespace cardinex {
namespace {

// The most grid columns one cell may span or a row may skip: far more than the office suite
// lets a table have (63).
constexpr std::int32_t kMostColumns = 1000;

// A w:val that is a decimal number, clamped to [least, kMostColumns]; `absent` when it is none.
std::int32_t ColumnCount(const XmlAttributes& attributes, std::int32_t least, std::int32_t absent) {
    const std::string_view text = WordValue(attributes);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return absent;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, least, kMostColumns));
}

// w:vMerge and w:hMerge: "restart" begins a merge, "continue" or no value continues one.
CellMerge MergeOf(const XmlAttributes& attributes) {
    return WordValue(attributes) == "restart" ? CellMerge::cmFirst : CellMerge::cmContinue;
}

}  // namespace

void DocxTables::StartTable() {
    builder_.StartTable();
    open_.emplace_back();
}

void DocxTables::EndTable() {
    if (open_.empty()) return;
    EndRow();
    builder_.EndTable();
    open_.pop_back();
}

void DocxTables::StartRow() {
    if (open_.empty()) return;
    EndRow();
    builder_.StartRow();
    OpenTable& table = open_.back();
    table.RowOpen = true;
    table.Header = false;
    table.GridBefore = 0;
    table.Marks.clear();
}

// The office suite repeats the rows marked as heading only while every row above is marked too.
void DocxTables::EndRow() {
    if (open_.empty() || !open_.back().RowOpen) return;
    OpenTable& table = open_.back();
    table.HeadingRows = table.HeadingRows && table.Header;
    builder_.EndRow(table.HeadingRows, table.Marks, {}, table.GridBefore);
    table.RowOpen = false;
}

void DocxTables::StartCell() {
    if (open_.empty()) return;
    if (!open_.back().RowOpen) StartRow();
    builder_.StartCell();
    open_.back().Marks.emplace_back();
}

void DocxTables::ReadProperty(DocxElement element, const XmlAttributes& attributes) {
    if (open_.empty() || !open_.back().RowOpen) return;
    OpenTable& table = open_.back();
    switch (element) {
        case DocxElement::deTableHeader:
            table.Header = ToggleValue(attributes);
            return;
        case DocxElement::deGridBefore:
            table.GridBefore = ColumnCount(attributes, 0, 0);
            return;
        default:
            break;
    }
    if (table.Marks.empty()) return;
    CellMark& cell = table.Marks.back();
    switch (element) {
        case DocxElement::deGridSpan:
            cell.ColumnSpan = ColumnCount(attributes, 1, 1);
            break;
        case DocxElement::deVerticalMerge:
            cell.Vertical = MergeOf(attributes);
            break;
        case DocxElement::deHorizontalMerge:
            cell.Horizontal = MergeOf(attributes);
            break;
        default:
            break;
    }
}

}  // namespace cardinex
