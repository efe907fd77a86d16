#include "xml/tree.h"

#include <algorithm>
#include <string>

namespace cardinex::xml {
namespace {

// Calls store(data, size) with the text, without its U+0000 characters: pugixml ends a string at
// the first one. The text is copied only when it holds one.
template <typename Store>
void StoreWithoutNul(std::string_view text, Store store) {
    if (text.find('\0') == std::string_view::npos) {
        store(text.data(), text.size());
        return;
    }
    std::string copy(text);
    std::erase(copy, '\0');
    store(copy.data(), copy.size());
}

}  // namespace

pugi::xml_node AppendTextElement(pugi::xml_node parent, const char* name, std::string_view text) {
    pugi::xml_node element = parent.append_child(name);
    StoreWithoutNul(text,
                    [&](const char* data, std::size_t size) { element.text().set(data, size); });
    return element;
}

void AppendAttribute(pugi::xml_node element, const char* name, std::string_view value) {
    pugi::xml_attribute attribute = element.append_attribute(name);
    StoreWithoutNul(value,
                    [&](const char* data, std::size_t size) { attribute.set_value(data, size); });
}

}  // namespace cardinex::xml
