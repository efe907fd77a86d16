/*
 * Changed runs Rebuild first and then passes the change on to TStringList::Changed, so the element
 * already matches the lines when the base class handles the change. Rebuild clears the old
 * paragraph-like children in one pass and appends the new ones in list order, using ElementOfStyle
 * to turn each line's tag into an element name.
 */
#include "fb2/text_node_info.h"

#include <array>
#include <string_view>

#include "core/text.h"
#include "xml/tree.h"

namespace cardinex::fb2 {
namespace {

constexpr std::array<std::string_view, 5> kParagraphLikeNames = {"p", "empty-line", "emphasis",
                                                                 "cite", "text-author"};

// Text, comment and other non-element children return false here, so a rebuild never removes them.
bool IsParagraphLike(pugi::xml_node child) {
    if (child.type() != pugi::node_element) return false;
    for (std::string_view name : kParagraphLikeNames) {
        if (EqualsIgnoreCase(child.name(), name)) return true;
    }
    return false;
}

const char* ElementOfStyle(std::int32_t tag) {
    switch (tag) {
        case tsEmphasis:
            return "emphasis";
        case tsCite:
            return "cite";
        case tsTextAuthor:
            return "text-author";
        default:
            return "p";
    }
}

}  // namespace

void TTextNodeInfo::Changed() {
    if (!Updating()) Rebuild();
    TStringList::Changed();
}

void TTextNodeInfo::Rebuild() {
    pugi::xml_node node = Node();
    for (pugi::xml_node child = node.first_child(); child;) {
        // The sibling is read before the removal because removing child leaves that handle
        // unusable for walking on.
        const pugi::xml_node next = child.next_sibling();
        if (IsParagraphLike(child)) node.remove_child(child);
        child = next;
    }
    for (std::size_t i = 0; i < Count(); ++i) {
        const std::string& line = Strings(i);
        if (line.empty()) {
            node.append_child("empty-line");
        } else {
            xml::AppendTextElement(node, ElementOfStyle(Tags(i)), line);
        }
    }
}

}  // namespace cardinex::fb2
