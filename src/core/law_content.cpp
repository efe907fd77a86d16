/*
 * Gives bounds-checked access to the owned content items and appends new ones. Each item sits
 * behind a unique_ptr, so a reference to it stays valid while later items are appended.
 */
#include "core/law_content.h"

#include "core/error.h"

namespace cardinex {

TContentItem& LawContent::GetItem(std::int32_t index) const {
    if (index < 0 || index >= ItemCount()) {
        throw Error("content item index " + std::to_string(index) + " is out of bounds (" +
                    std::to_string(ItemCount()) + " items)");
    }
    return *Items[static_cast<std::size_t>(index)];
}

TContentItem& LawContent::AddItem() {
    Items.push_back(std::make_unique<TContentItem>());
    return *Items.back();
}

}  // namespace cardinex
