/*
 * Builds a unit item from a heading's text and kind, has SplitHeading split out its number, and
 * lets AppendUnit give it a level from the stack before appending it.
 */
#include "recognize/add_content_item.h"

#include "recognize/heading.h"

namespace cardinex {

TContentItem& AddContentItem(LawContent& content, TArrKindLawItem& stack, std::string_view text,
                             TKindLawItem kind) {
    auto item = std::make_unique<TContentItem>();
    item->Caption = text;
    item->Kind = kind;
    SplitHeading(*item);
    return AppendUnit(content, stack, std::move(item));
}

TContentItem& AppendUnit(LawContent& content, TArrKindLawItem& stack,
                         std::unique_ptr<TContentItem> item) {
    AssignLevel(stack, *item);
    content.Items.push_back(std::move(item));
    // The item lives on the heap, so this reference stays valid when later push_backs move the
    // owning pointers.
    return *content.Items.back();
}

}  // namespace cardinex
