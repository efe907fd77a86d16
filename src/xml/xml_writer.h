#pragma once

// The writer of Cardinex's output files: a pugixml tree in, the bytes of the file out.
//
// Layout: the declaration (version "1.0" and the encoding's name) on the first line, the root
// element on the second; every element on a line of its own, one tab per level below the root;
// an element holding only text on one line with its text; an element with element children ends
// with its end tag on a line of its own, indented like its start tag; every line ends with CR LF,
// the last one too. An element without any child is written as an empty-element tag ("<x/>"); an
// element whose only child is an empty text is written as "<x></x>".
//
// Mixed content is written as an auto-indenting DOM writer leaves it: each element child is
// preceded by CR LF and the child's indentation, text children are written where they stand with
// no formatting added, and the end tag follows CR LF and the element's own indentation, so
// "<p>a<emphasis>b</emphasis>c</p>" at level 1 becomes
// "<p>a\r\n\t\t<emphasis>b</emphasis>c\r\n\t</p>".
//
// The tree holds one root element and, below it, only elements and text (a declaration node in
// the tree is skipped; the writer places its own); anything else raises an Error. It holds no
// whitespace-only formatting nodes: the writer makes the layout.
//
// Text: attributes are written in double quotes, in the order set. In text &, < and > are
// escaped; in attribute values also ", and TAB, LF and CR as character references. Characters
// that XML 1.0 forbids never reach the output: U+000B is written as a line break (CR LF), the
// other control characters below U+0020 except TAB, LF and CR, and U+FFFE and U+FFFF, are left
// out. Text that is not valid UTF-8 raises an Error. In Windows-1251 a character without a
// Windows-1251 form is written as a decimal character reference, so nothing is lost.

#include <pugixml.hpp>
#include <string>

#include "xml/staged_files.h"

namespace cardinex::xml {

enum class OutputEncoding {
    oeUtf8,         // declared as "UTF-8", no byte-order mark
    oeWindows1251,  // declared as "windows-1251"
};

// The whole document as the bytes of the file.
std::string SerializeDocument(const pugi::xml_document& document, OutputEncoding encoding);

// Serializes the document and stages it as the file at path among the outputs, which put it in
// place on their Commit. Every failure is a FileError that names the path.
void SaveDocument(const pugi::xml_document& document, const std::string& path,
                  OutputEncoding encoding, StagedFiles& outputs);

}  // namespace cardinex::xml
