#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "fb2/node_wrapper.h"
#include "fb2/text_node_info.h"

namespace cardinex::fb2 {

class TSectionItem;

// The sections placed into one element: "body" for the top-level sections, a "section" for
// nested ones. The collection owns its items.
class TSectionCollection : public NodeWrapper {
public:
    explicit TSectionCollection(pugi::xml_node node);
    ~TSectionCollection() override;

    // Appends a new "section" element as the last child of the collection's element, after
    // everything it holds at this moment, and returns its wrapper.
    TSectionItem& Add();

    std::size_t Count() const { return items_.size(); }
    TSectionItem& Items(std::size_t index) const;

private:
    std::vector<std::unique_ptr<TSectionItem>> items_;
};

// One "section" element with its title, its body text and its nested sections. Written in the
// order title, body text, nested sections, the element holds them in that order; body text
// written after nested sections were added goes behind them.
class TSectionItem : public NodeWrapper {
public:
    // Appends the section element to the collection's element.
    explicit TSectionItem(TSectionCollection& collection);
    ~TSectionItem() override;

    // Sets the attribute "id"; a second call replaces it.
    void SetId(std::string_view value);

    // The lines of the section's "title" child: the first "title" if there is one, otherwise
    // a new one appended on first use.
    TTextNodeInfo& Title();
    // The body text: lines bound to the section element itself.
    TTextNodeInfo& Content();
    TSectionCollection& Sections() { return sections_; }

private:
    TSectionCollection sections_;
    std::unique_ptr<TTextNodeInfo> title_;
    std::unique_ptr<TTextNodeInfo> content_;
};

}  // namespace cardinex::fb2
