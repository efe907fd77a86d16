#include "core/book_tables.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

namespace cardinex {
namespace {

using Index = std::int32_t;

// Where the lines of a table, those of the tables nested in it included, lie in the content.
struct Reach {
    Index Item = -1;  // of the first line
    Index FirstLine = 0;
    Index LastLine = 0;
    Index Lines = 0;
    bool OneItem = true;
    Index FirstRow = std::numeric_limits<Index>::max();  // of the cells that hold them
    Index LastRow = -1;

    void Add(Index lineItem, Index line, Index row) {
        if (Lines == 0) {
            Item = lineItem;
            FirstLine = line;
        } else if (lineItem != Item) {
            OneItem = false;
        }
        LastLine = line;
        ++Lines;
        FirstRow = std::min(FirstRow, row);
        LastRow = std::max(LastRow, row);
    }
};

enum class Role : std::uint8_t { rLayout, rWritten, rNested };

// What a cell of a written table or of a table nested in one holds: a line, or a nested table
// (the content's index).
struct Part {
    Index Line = -1;
    Index Table = -1;
};

class Planner {
public:
    explicit Planner(const LawContent& content)
        : content_(content),
          tables_(content.Tables),
          reach_(tables_.size()),
          unitReaches_(tables_.size()),
          holdsTables_(tables_.size()),
          roles_(tables_.size(), Role::rLayout) {}

    std::vector<TableRun> Plan() {
        for (Index t = 0; t < Count(); ++t) {
            if (const Index parent = ParentOf(t); parent >= 0) holdsTables_[At(parent)] = true;
        }
        ForEachChain([&](Index item, Index line, const std::vector<TablePlace>& chain) {
            for (const TablePlace& cell : chain) {
                reach_[At(cell.Table)].Add(item, line, cell.Row);
                std::vector<Reach>& units = unitReaches_[At(cell.Table)];
                if (units.empty() || units.back().Item != item) units.emplace_back();
                units.back().Add(item, line, cell.Row);
            }
        });
        for (Index t = 0; t < Count(); ++t) {
            const Index parent = ParentOf(t);
            if (parent >= 0 && roles_[At(parent)] != Role::rLayout) {
                roles_[At(t)] = Role::rNested;
            } else if (Writable(t, reach_[At(t)]) || CutByUnits(t)) {
                roles_[At(t)] = Role::rWritten;
            }
        }
        ForEachChain([&](Index, Index line, const std::vector<TablePlace>& chain) {
            FilePart(line, chain);
        });
        std::vector<TableRun> runs;
        for (Index t = 0; t < Count(); ++t) {
            if (roles_[At(t)] != Role::rWritten) continue;
            if (!CutByUnits(t)) {
                const Reach& reach = reach_[At(t)];
                runs.push_back({reach.Item, reach.FirstLine, reach.LastLine + 1, Build(t, reach)});
                continue;
            }
            for (const Reach& unit : unitReaches_[At(t)]) {
                if (Writable(t, unit)) {
                    runs.push_back({unit.Item, unit.FirstLine, unit.LastLine + 1, Build(t, unit)});
                }
            }
        }
        std::sort(runs.begin(), runs.end(), [](const TableRun& a, const TableRun& b) {
            return std::tie(a.Item, a.FirstLine) < std::tie(b.Item, b.FirstLine);
        });
        return runs;
    }

private:
    static std::size_t At(Index index) { return static_cast<std::size_t>(index); }
    Index Count() const { return static_cast<Index>(tables_.size()); }

    const TableCellShape* ShapeAt(TablePlace place) const {
        if (place.Table < 0 || place.Table >= Count()) return nullptr;
        const std::vector<TableRowShape>& rows = tables_[At(place.Table)].Rows;
        if (place.Row < 0 || place.Row >= static_cast<Index>(rows.size())) return nullptr;
        const std::vector<TableCellShape>& cells = rows[At(place.Row)].Cells;
        if (place.Cell < 0 || place.Cell >= static_cast<Index>(cells.size())) return nullptr;
        return &cells[At(place.Cell)];
    }

    // The cell that shows what the document keeps at the place: the cell itself, or the one
    // whose merge covers it. Nothing for a place outside the document's tables.
    std::optional<TablePlace> CellOf(TablePlace place) const {
        const TableCellShape* cell = ShapeAt(place);
        if (!cell) return std::nullopt;
        if (cell->Covered) {
            const TablePlace origin{place.Table, cell->OriginRow, cell->OriginCell};
            const TableCellShape* covering = ShapeAt(origin);
            if (covering && !covering->Covered) return origin;
        }
        return place;
    }

    // The table that holds the table nested in it; -1 for one of the main text. A table nests
    // only in a cell of one before it, as the readers open an outer table first.
    Index ParentOf(Index table) const {
        const TablePlace parent = tables_[At(table)].Parent;
        return parent.Table < table && ShapeAt(parent) ? parent.Table : -1;
    }

    // Calls visit(item, line, chain) for each line in a cell of the document's tables, where
    // chain holds the line's cell, then the cell that holds its table, and so on outwards.
    template <typename Visit>
    void ForEachChain(Visit&& visit) const {
        std::vector<TablePlace> chain;
        for (Index item = 0; item < content_.ItemCount(); ++item) {
            const TContentItem& lines = content_.GetItem(item);
            for (const LinePlace& line : lines.Places) {
                if (line.Line < 0 || line.Line >= static_cast<Index>(lines.Lines.size())) continue;
                chain.clear();
                for (std::optional<TablePlace> cell = CellOf(line.Place); cell;) {
                    chain.push_back(*cell);
                    cell = ParentOf(cell->Table) < 0 ? std::nullopt
                                                     : CellOf(tables_[At(cell->Table)].Parent);
                }
                if (!chain.empty()) visit(item, line.Line, chain);
            }
        }
    }

    // A table of the main text, with no table nested in it, whose lines the recognition parts
    // among units (its rows hold headings, as a by-law's list of sections does): each unit's share
    // of at least two rows is written as a table of its own.
    bool CutByUnits(Index table) const {
        if (reach_[At(table)].OneItem || ParentOf(table) >= 0 || holdsTables_[At(table)]) {
            return false;
        }
        const std::vector<Reach>& units = unitReaches_[At(table)];
        return std::any_of(units.begin(), units.end(),
                           [&](const Reach& unit) { return Writable(table, unit); });
    }

    bool Writable(Index table, const Reach& reach) const {
        return reach.Lines > 0 && reach.OneItem && reach.Item > 0 &&
               reach.LastLine - reach.FirstLine + 1 == reach.Lines &&
               reach.LastRow > reach.FirstRow &&
               !std::binary_search(content_.ClosingBlockTables.begin(),
                                   content_.ClosingBlockTables.end(), table);
    }

    // The line goes into its cell, and each table between it and the written table that holds
    // it into the cell that holds that table, where it is not the cell's last part already.
    void FilePart(Index line, const std::vector<TablePlace>& chain) {
        const auto written = std::find_if(chain.begin(), chain.end(), [&](const TablePlace& cell) {
            return roles_[At(cell.Table)] == Role::rWritten;
        });
        if (written == chain.end()) return;
        parts_[Key(chain.front())].push_back({line, -1});
        for (auto cell = chain.begin() + 1; cell <= written; ++cell) {
            std::vector<Part>& parts = parts_[Key(*cell)];
            const Index nested = (cell - 1)->Table;
            if (parts.empty() || parts.back().Table != nested) parts.push_back({-1, nested});
        }
    }

    static std::tuple<Index, Index, Index> Key(TablePlace cell) {
        return {cell.Table, cell.Row, cell.Cell};
    }

    BookTable Build(Index table, const Reach& reach) {
        BookTable book;
        for (Index row = reach.FirstRow; row <= reach.LastRow; ++row) {
            const TableRowShape& shape = tables_[At(table)].Rows[At(row)];
            BookRow& bookRow = book.Rows.emplace_back();
            bookRow.Header = shape.Header;
            std::optional<TablePlace> previousOrigin;
            for (Index c = 0; c < static_cast<Index>(shape.Cells.size()); ++c) {
                const TablePlace place{table, row, c};
                const TablePlace cell = *CellOf(place);
                const bool covered = cell != place;
                const bool sameMerge = previousOrigin == cell;
                previousOrigin = covered ? std::optional(cell) : std::nullopt;
                // A merge whose first cell lies above the written rows is written, empty, in
                // the place of its first cell in the first row written; its lines would have
                // made its row a written one.
                if (covered && (cell.Row >= reach.FirstRow || row > reach.FirstRow || sameMerge)) {
                    continue;
                }
                const TableCellShape& spans = *ShapeAt(cell);
                BookCell& bookCell = bookRow.Cells.emplace_back();
                bookCell.ColumnSpan = std::max(spans.ColumnSpan, 1);
                const Index rowSpan = std::max(spans.RowSpan - (row - cell.Row), 1);
                bookCell.RowSpan = std::min(rowSpan, reach.LastRow - row + 1);
                if (!covered) FillCell(bookCell, place);
            }
        }
        DropCoveredRows(book);
        return book;
    }

    // A row that the merges above it cover whole adds no cell to the grid, and FictionBook wants
    // one in every row: the row goes, and the spans across it shrink.
    static void DropCoveredRows(BookTable& book) {
        for (std::size_t row = book.Rows.size(); row-- > 0;) {
            if (!book.Rows[row].Cells.empty()) continue;
            for (std::size_t above = 0; above < row; ++above) {
                for (BookCell& cell : book.Rows[above].Cells) {
                    if (above + static_cast<std::size_t>(cell.RowSpan) > row) --cell.RowSpan;
                }
            }
            book.Rows.erase(book.Rows.begin() + static_cast<std::ptrdiff_t>(row));
        }
    }

    void FillCell(BookCell& cell, TablePlace place) {
        const auto found = parts_.find(Key(place));
        if (found == parts_.end()) return;
        for (const Part& part : found->second) {
            if (part.Line >= 0) {
                cell.Parts.push_back({part.Line, -1});
            } else {
                cell.Parts.push_back({-1, static_cast<Index>(cell.Tables.size())});
                cell.Tables.push_back(Build(part.Table, reach_[At(part.Table)]));
            }
        }
    }

    const LawContent& content_;
    const std::vector<TableShape>& tables_;
    std::vector<Reach> reach_;
    std::vector<std::vector<Reach>> unitReaches_;  // of each table, by unit in document order
    std::vector<bool> holdsTables_;                // whether a table nests in the table
    std::vector<Role> roles_;
    std::map<std::tuple<Index, Index, Index>, std::vector<Part>> parts_;  // by table, row, cell
};

}  // namespace

BookTables::BookTables(const LawContent& content) {
    if (!content.Tables.empty()) runs_ = Planner(content).Plan();
}

std::span<const TableRun> BookTables::Of(std::int32_t item) const {
    const auto first = std::partition_point(runs_.begin(), runs_.end(),
                                            [&](const TableRun& run) { return run.Item < item; });
    const auto end = std::partition_point(first, runs_.end(),
                                          [&](const TableRun& run) { return run.Item == item; });
    return {first, end};
}

}  // namespace cardinex
