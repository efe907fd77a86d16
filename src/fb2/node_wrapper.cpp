/*
 * Replaces every child of an element, nested elements included, with one text node; empty text
 * leaves it childless.
 */
#include "fb2/node_wrapper.h"

#include <string>

namespace cardinex::fb2 {

void SetElementText(pugi::xml_node element, std::string_view text) {
    while (pugi::xml_node child = element.first_child()) element.remove_child(child);
    if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

}  // namespace cardinex::fb2
