#include "source/html/html_tables.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace cardinex {
namespace {

// The widest a cell may be and the most rows it may take, as browsers clamp colspan and rowspan.
constexpr std::int32_t kMostColumnSpan = 1000;
constexpr std::int32_t kMostRowSpan = 65534;
// The rows left to a rowspan of 0, which reaches to its row group's end.
constexpr std::int32_t kToGroupEnd = std::numeric_limits<std::int32_t>::max();
// Grid columns are counted no further, so that no sum of them overflows.
constexpr std::int32_t kLastColumn = 1 << 30;

// An attribute's value read as HTML reads a non-negative integer: blanks, an optional "+", then
// digits up to the first other character; none where no digit comes. Large values stop growing
// far past any clamp.
std::optional<std::int32_t> NonNegativeInteger(const char* const* attributes, const char* name) {
    for (const char* const* a = attributes; a != nullptr && a[0] != nullptr; a += 2) {
        if (std::strcmp(a[0], name) != 0 || a[1] == nullptr) continue;
        const char* c = a[1];
        while (*c == ' ' || *c == '\t' || *c == '\n' || *c == '\r' || *c == '\f') ++c;
        if (*c == '+') ++c;
        if (*c < '0' || *c > '9') return std::nullopt;
        std::int64_t value = 0;
        for (; *c >= '0' && *c <= '9'; ++c) {
            value = std::min<std::int64_t>(value * 10 + (*c - '0'), kLastColumn);
        }
        return static_cast<std::int32_t>(value);
    }
    return std::nullopt;
}

std::int32_t ColumnSpan(const char* const* attributes) {
    const std::optional<std::int32_t> span = NonNegativeInteger(attributes, "colspan");
    return span && *span > 0 ? std::min(*span, kMostColumnSpan) : 1;
}

// The rows a cell takes, 0 for every one to its row group's end.
std::int32_t RowSpan(const char* const* attributes) {
    return std::min(NonNegativeInteger(attributes, "rowspan").value_or(1), kMostRowSpan);
}

std::int32_t After(std::int32_t column, std::int32_t width) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{column} + width, kLastColumn));
}

}  // namespace

bool HtmlTables::Start(HtmlTablePart part, const char* const* attributes) {
    switch (part) {
        case HtmlTablePart::Table:
            open_.emplace_back();
            return true;
        case HtmlTablePart::RowGroup:
        case HtmlTablePart::HeadingRowGroup:
            return StartRowGroup(part == HtmlTablePart::HeadingRowGroup);
        case HtmlTablePart::Row:
            return StartRow();
        case HtmlTablePart::Cell:
        case HtmlTablePart::HeadingCell:
            return StartCell(part == HtmlTablePart::HeadingCell, attributes);
        case HtmlTablePart::None:
            break;
    }
    return false;
}

// Elements nest, so the part that ends is one of the innermost table.
void HtmlTables::End(HtmlTablePart part) {
    switch (part) {
        case HtmlTablePart::Table:
            EndTable();
            break;
        case HtmlTablePart::RowGroup:
        case HtmlTablePart::HeadingRowGroup:
            EndRowGroup();
            break;
        case HtmlTablePart::Row:
            EndRow();
            break;
        case HtmlTablePart::Cell:
        case HtmlTablePart::HeadingCell:
            open_.back().InCell = false;
            break;
        case HtmlTablePart::None:
            break;
    }
}

void HtmlTables::EndTable() {
    EndRow();  // a row that cells outside every row opened
    OpenTable& table = open_.back();
    CloseWaitingRow(table);
    if (table.Opened) builder_.EndTable();
    open_.pop_back();
}

// A rowspan reaches no further than its row group.
bool HtmlTables::StartRowGroup(bool heading) {
    if (open_.empty() || open_.back().InCell) return false;
    EndRow();
    open_.back().Spans.clear();
    open_.back().HeadingGroup = heading;
    return true;
}

void HtmlTables::EndRowGroup() {
    EndRow();
    open_.back().Spans.clear();
    open_.back().HeadingGroup = false;
}

bool HtmlTables::StartRow() {
    if (open_.empty() || open_.back().InCell) return false;
    EndRow();
    OpenTable& table = open_.back();
    table.InRow = true;
    table.RowOpened = false;
    table.RowHasCell = false;
    table.AllHeadingCells = true;
    table.Column = 0;
    table.NextSpan = 0;
    return true;
}

void HtmlTables::EndRow() {
    if (open_.empty() || !open_.back().InRow) return;
    OpenTable& table = open_.back();
    CoverColumns(table, true);
    if (table.RowOpened) {
        table.RowWaiting = true;
        table.WaitingHeader = table.HeadingGroup || (table.RowHasCell && table.AllHeadingCells);
    }
    AdvanceSpans(table);
    table.InRow = false;
}

// A cell outside every row opens one, which the next row, row group or the table's end closes.
bool HtmlTables::StartCell(bool heading, const char* const* attributes) {
    if (open_.empty() || open_.back().InCell) return false;
    OpenTable& table = open_.back();
    if (!table.InRow) StartRow();
    if (!table.RowOpened) OpenRow(table);
    CoverColumns(table, false);
    const std::int32_t columns = ColumnSpan(attributes);
    const std::int32_t rows = RowSpan(attributes);
    AddCell(table, CellMark{columns, CellMerge::cmNone,
                            rows == 1 ? CellMerge::cmNone : CellMerge::cmFirst});
    if (rows != 1 && coveredLeft_ > 0) {
        table.NewSpans.push_back(Span{table.Column, columns, rows == 0 ? kToGroupEnd : rows - 1});
    }
    table.Column = After(table.Column, columns);
    table.InCell = true;
    table.RowHasCell = true;
    table.AllHeadingCells = table.AllHeadingCells && heading;
    return true;
}

// Closes the row that waits, then opens the open row in the builder, and the table first.
void HtmlTables::OpenRow(OpenTable& table) {
    CloseWaitingRow(table);
    if (!table.Opened) {
        builder_.StartTable();
        table.Opened = true;
    }
    builder_.StartRow();
    table.RowOpened = true;
}

void HtmlTables::CloseWaitingRow(OpenTable& table) {
    if (!table.RowWaiting) return;
    builder_.EndRow(table.WaitingHeader, table.Marks);
    table.Marks.clear();
    table.RowWaiting = false;
}

void HtmlTables::AddCell(OpenTable& table, const CellMark& mark) {
    builder_.StartCell();
    table.Marks.push_back(mark);
}

// Adds the cells that rowspans from above cover where the row's next cell would start, or with
// toRowEnd every one left in the row, an empty cell over each gap before them.
void HtmlTables::CoverColumns(OpenTable& table, bool toRowEnd) {
    while (table.NextSpan < table.Spans.size()) {
        const Span span = table.Spans[table.NextSpan];
        if (span.Column > table.Column && !toRowEnd) break;
        ++table.NextSpan;
        if (span.Column < table.Column) continue;  // under a wide cell of the row
        if (coveredLeft_ == 0) {
            table.Spans.clear();
            table.NextSpan = 0;
            return;
        }
        --coveredLeft_;
        if (!table.RowOpened) OpenRow(table);
        if (span.Column > table.Column) AddCell(table, CellMark{span.Column - table.Column});
        AddCell(table, CellMark{span.Width, CellMerge::cmNone, CellMerge::cmContinue});
        table.Column = After(span.Column, span.Width);
    }
}

// The rowspans reaching into the next row: those from above with rows left, and the row's own.
void HtmlTables::AdvanceSpans(OpenTable& table) {
    std::vector<Span>& spans = table.Spans;
    for (Span& span : spans) {
        if (span.RowsLeft != kToGroupEnd) --span.RowsLeft;
    }
    std::erase_if(spans, [](const Span& span) { return span.RowsLeft <= 0; });
    if (table.NewSpans.empty()) return;
    const auto middle = static_cast<std::ptrdiff_t>(spans.size());
    spans.insert(spans.end(), table.NewSpans.begin(), table.NewSpans.end());
    std::inplace_merge(spans.begin(), spans.begin() + middle, spans.end(),
                       [](const Span& a, const Span& b) { return a.Column < b.Column; });
    table.NewSpans.clear();
}

}  // namespace cardinex
