#pragma once

namespace cardinex::fb2 {

// The namespaces every FB2 root declares: the XLink one under the prefix "l", for the cover's
// "l:href", and the FictionBook 2.0 one as the default namespace of every element.
inline constexpr const char* kXLinkNamespace = "http://www.w3.org/1999/xlink";
inline constexpr const char* kFictionBookNamespace = "http://www.gribuser.ru/xml/fictionbook/2.0";

}  // namespace cardinex::fb2
