#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/content_item.h"
#include "core/table_shape.h"

namespace cardinex {

// What the recognition makes of a law and the writers read: the ordered content list (the
// title item first, then one item per unit), the law's number and its title.
class LawContent {
public:
    std::vector<std::unique_ptr<TContentItem>> Items;
    std::string LawNumber;  // from the title page, after MapNameChars
    std::string LawTitle;   // the centred title lines, joined by blanks
    // The document's tables, which the items' Places index; none for a document without them.
    std::vector<TableShape> Tables;
    // The tables, in ascending order, that hold a paragraph of the closing block that the
    // recognition left unread, directly or in a table nested in them: the content holds only a
    // part of each.
    std::vector<std::int32_t> ClosingBlockTables;

    // Frees every item, then empties the list.
    void ClearItems() { Items.clear(); }
    std::int32_t ItemCount() const { return static_cast<std::int32_t>(Items.size()); }

    // The item at a 0-based index; an index outside 0 to ItemCount() - 1 raises an Error.
    TContentItem& GetItem(std::int32_t index) const;

    // Appends a new, empty item and returns it.
    TContentItem& AddItem();
};

}  // namespace cardinex
