#include "source/text/text_lines.h"

#include <array>
#include <cstdint>

namespace cardinex {
namespace {

constexpr std::size_t kTabStop = 8;

// What a byte does to a line, looked up rather than tested, since every byte of a text passes.
enum class ByteKind : std::uint8_t {
    bkCharacter,     // starts a character one column wide
    bkContinuation,  // goes on with a character of UTF-8
    bkSpace,
    bkTab,
    bkControl,  // takes no column, and is trimmed from a line's ends like a blank
    bkLineEnd,  // line feed, carriage return, form feed
};

constexpr std::array<ByteKind, 256> kByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (std::size_t byte = 0; byte < kinds.size(); ++byte) {
        kinds[byte] = byte < 0x20                   ? ByteKind::bkControl
                      : byte >= 0x80 && byte < 0xC0 ? ByteKind::bkContinuation
                                                    : ByteKind::bkCharacter;
    }
    kinds[' '] = ByteKind::bkSpace;
    kinds['\t'] = ByteKind::bkTab;
    kinds['\n'] = kinds['\r'] = kinds['\f'] = ByteKind::bkLineEnd;
    return kinds;
}();

}  // namespace

bool TextLineReader::Next(TextLine& line) {
    while (offset_ < text_.size()) {
        // One pass over the line finds its end, its text between blanks and their columns.
        const char* const start = text_.data() + offset_;
        const char* const textEnd = text_.data() + text_.size();
        const char* at = start;
        const char* first = nullptr;  // of the line's text
        const char* last = nullptr;   // after the line's text
        // Kept apart from `line` until the end: stores through a reference could alias the text.
        std::size_t column = 0;
        std::size_t indent = 0;
        std::size_t end = 0;
        std::size_t wordEnd = 0;  // the column of the first blank after the text's start
        for (; at < textEnd; ++at) {
            const ByteKind kind = kByteKinds[static_cast<unsigned char>(*at)];
            if (kind <= ByteKind::bkContinuation) {
                if (first == nullptr) {
                    first = at;
                    indent = column;
                }
                column += kind == ByteKind::bkCharacter ? 1 : 0;
                last = at + 1;
                end = column;
            } else if (kind == ByteKind::bkSpace || kind == ByteKind::bkTab) {
                if (first != nullptr && wordEnd == 0) wordEnd = column;
                column =
                    kind == ByteKind::bkSpace ? column + 1 : column + kTabStop - column % kTabStop;
            } else if (kind == ByteKind::bkLineEnd) {
                break;
            }
        }
        line.Indent = indent;
        line.End = end;
        const bool formFeed = at < textEnd && *at == '\f';
        const bool touchesFormFeed = formFeed || afterFormFeed_;
        std::size_t next = static_cast<std::size_t>(at - text_.data());
        if (at < textEnd) next += text_.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        offset_ = next;
        afterFormFeed_ = formFeed;
        line.Text = first == nullptr ? std::string_view() : std::string_view(first, last - first);
        line.FirstWord = first == nullptr ? 0 : (wordEnd == 0 ? line.End : wordEnd) - line.Indent;
        // The blank line on which a form feed stands is the page break's, not a line.
        if (line.Empty() && touchesFormFeed) {
            pageBreak_ = true;
            continue;
        }
        line.AfterPageBreak = pageBreak_;
        pageBreak_ = formFeed;
        return true;
    }
    return false;
}

}  // namespace cardinex
