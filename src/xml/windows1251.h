#pragma once

// The Windows-1251 (Cyrillic) code page of the Annotara files, through ICU.

#include <string>
#include <string_view>

namespace cardinex::xml {

// What to write for a character that Windows-1251 cannot hold.
enum class Unmappable {
    umXmlCharRef,  // an XML decimal character reference, "&#8470;": nothing is lost
    umFail,        // raise an Error
};

// Appends the UTF-8 text to out in Windows-1251. Invalid UTF-8 input raises an Error; out then
// holds some of the text's bytes after its earlier ones.
void AppendWindows1251(std::string& out, std::string_view text, Unmappable unmappable);

}  // namespace cardinex::xml
