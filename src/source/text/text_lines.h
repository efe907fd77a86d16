#pragma once

#include <cstddef>
#include <string_view>

namespace cardinex {

// One line of a plain text, measured in the columns of a fixed-width font: a character takes
// one, a tab reaches the next multiple of eight, another control character none.
struct TextLine {
    std::string_view Text;        // without its indentation, trailing blanks and line end
    std::size_t Indent = 0;       // the columns before the text
    std::size_t End = 0;          // the column after the text; 0 for an empty line
    std::size_t FirstWord = 0;    // the columns of the text up to its first blank
    bool AfterPageBreak = false;  // a form feed stands between this line and the one before

    bool Empty() const { return Text.empty(); }
};

// Splits a text in UTF-8 into lines at CR LF, LF, CR and form feed. A form feed is a page break:
// it ends a line, and the blank line it stands on is none (so "\n\f\n" is one line end). A
// blank line is an empty line. What follows the last line end is a line when it holds anything.
// A reader is a small value: a copy reads on from where it was taken, for looking ahead.
class TextLineReader {
public:
    explicit TextLineReader(std::string_view text) : text_(text) {}

    // The next line; false at the end of the text.
    bool Next(TextLine& line);

    // The offset of the text not read yet.
    std::size_t Offset() const { return offset_; }

private:
    std::string_view text_;
    std::size_t offset_ = 0;
    bool pageBreak_ = false;      // a form feed since the last line given
    bool afterFormFeed_ = false;  // the last line end read was a form feed
};

}  // namespace cardinex
