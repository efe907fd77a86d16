#pragma once

// Building the trees of output files. pugixml ends its strings at U+0000, so these helpers leave
// that character out instead of letting it cut the rest of a text off (the writer would leave it
// out anyway: XML cannot hold it).

#include <pugixml.hpp>
#include <string_view>

namespace cardinex::xml {

// Appends an element holding the text (an empty text too) and returns it.
pugi::xml_node AppendTextElement(pugi::xml_node parent, const char* name, std::string_view text);

// Appends the attribute with the value.
void AppendAttribute(pugi::xml_node element, const char* name, std::string_view value);

}  // namespace cardinex::xml
