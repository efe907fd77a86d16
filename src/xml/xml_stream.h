#pragma once

// Writing Cardinex's output files element by element, without a tree in memory.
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
// Text: attributes are written in double quotes, in the order given. In text &, < and > are
// escaped; in attribute values also ", and TAB, LF and CR as character references. Characters
// that XML 1.0 forbids never reach the output: U+000B is written as a line break (CR LF), the
// other control characters below U+0020 except TAB, LF and CR, and U+FFFE and U+FFFF, are left
// out. Text that is not valid UTF-8 raises an Error. In Windows-1251 a character without a
// Windows-1251 form is written as a decimal character reference, so nothing is lost.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cardinex::xml {

enum class OutputEncoding {
    oeUtf8,         // declared as "UTF-8", no byte-order mark
    oeWindows1251,  // declared as "windows-1251"
};

// One document written in document order: StartElement, its Attributes, its children (Text and
// nested elements), EndElement; then Finish. The bytes go either into one string, taken after
// Finish, or to a sink in pieces of about kPieceBytes as they are made, so that a large file
// never stands whole in memory. A second root, an attribute after a child, or a Finish with an
// element still open or without a root raises an Error. Text that cannot be written raises a
// FileError naming the file given, or an Error when none is given.
class XmlStream {
public:
    using Sink = std::function<void(std::string_view bytes)>;

    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

    XmlStream(OutputEncoding encoding, std::string fileName);
    XmlStream(OutputEncoding encoding, std::string fileName, Sink sink);

    // Room for a document of about that many bytes, when they all go into one string.
    void Reserve(std::size_t bytes) { buffer_.reserve(bytes); }
    // Goes on in the memory of `room` (its bytes dropped), so that documents made one after
    // another fill one buffer instead of growing a new one each. Before anything but the
    // declaration is written.
    void ReuseRoom(std::string room);

    void StartElement(std::string_view name);
    void Attribute(std::string_view name, std::string_view value);
    void Text(std::string_view text);
    void EndElement();

    // An element holding the text, an empty text too ("<x></x>").
    void TextElement(std::string_view name, std::string_view text);
    // An element without children ("<x/>").
    void EmptyElement(std::string_view name);

    void Finish();

    // The whole document, once finished, of a stream without a sink.
    std::string TakeBytes() { return std::move(buffer_); }

private:
    struct OpenElement {
        std::string Name;
        bool HasChild = false;
        bool HasElementChild = false;
    };

    void CloseStartTag();
    void AppendEscapedText(std::string_view text, bool inAttribute);
    void PassOnPiece();
    void AppendName(std::string_view name);

    OutputEncoding encoding_;
    std::string fileName_;
    Sink sink_;
    std::string buffer_;  // bytes in the output encoding, not yet passed on
    std::vector<OpenElement> open_;
    bool startTagOpen_ = false;
    bool hasRoot_ = false;
};

}  // namespace cardinex::xml
