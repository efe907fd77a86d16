/*
 * Builds "section" elements under a parent element. A collection's Add creates a TSectionItem,
 * whose constructor appends the element. Each item holds its own collection on that element for
 * nested sections. Title and Content create their wrappers on first use and keep them.
 */
#include "fb2/sections.h"

#include <string>

#include "core/error.h"
#include "xml/tree.h"

namespace cardinex::fb2 {

TSectionCollection::TSectionCollection(pugi::xml_node node) : NodeWrapper(node) {}

TSectionCollection::~TSectionCollection() = default;

TSectionItem& TSectionCollection::Add() {
    items_.push_back(std::make_unique<TSectionItem>(*this));
    return *items_.back();
}

// An index at or past Count raises an Error that states the section count.
TSectionItem& TSectionCollection::Items(std::size_t index) const {
    if (index >= items_.size()) {
        throw Error("section index " + std::to_string(index) + " is out of bounds (" +
                    std::to_string(items_.size()) + " sections)");
    }
    return *items_[index];
}

// The base is initialized first, so Node() already returns the new section when sections_ binds to
// it.
TSectionItem::TSectionItem(TSectionCollection& collection)
    : NodeWrapper(collection.Node().append_child("section")), sections_(Node()) {}

TSectionItem::~TSectionItem() = default;

void TSectionItem::SetId(std::string_view value) {
    // "id" is the section's only attribute, so writing it anew keeps the attribute order.
    Node().remove_attribute("id");
    xml::AppendAttribute(Node(), "id", value);
}

TTextNodeInfo& TSectionItem::Title() {
    if (!title_) {
        pugi::xml_node node = Node();
        pugi::xml_node title = node.child("title");
        // An existing "title" child is reused, so repeated calls return the same wrapper on the
        // same element.
        title_ = std::make_unique<TTextNodeInfo>(title ? title : node.append_child("title"));
    }
    return *title_;
}

TTextNodeInfo& TSectionItem::Content() {
    // The content view is bound to the section element itself, so its lines become siblings of the
    // title and of the nested sections.
    if (!content_) content_ = std::make_unique<TTextNodeInfo>(Node());
    return *content_;
}

}  // namespace cardinex::fb2
