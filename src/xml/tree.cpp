#include "xml/tree.h"

#include <algorithm>
#include <string>

namespace cardinex::xml {
namespace {

std::string WithoutNul(std::string_view text) {
    std::string result(text);
    std::erase(result, '\0');
    return result;
}

}  // namespace

pugi::xml_node AppendTextElement(pugi::xml_node parent, const char* name, std::string_view text) {
    pugi::xml_node element = parent.append_child(name);
    element.text().set(WithoutNul(text).c_str());
    return element;
}

void AppendAttribute(pugi::xml_node element, const char* name, std::string_view value) {
    element.append_attribute(name).set_value(WithoutNul(value).c_str());
}

}  // namespace cardinex::xml
