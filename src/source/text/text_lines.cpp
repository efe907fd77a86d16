#include "source/text/text_lines.h"

namespace cardinex {
namespace {

constexpr std::size_t kTabStop = 8;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The column after the text, set from the given column.
std::size_t ColumnAfter(std::string_view text, std::size_t column) {
    for (const char c : text) {
        if (c == '\t') {
            column += kTabStop - column % kTabStop;
        } else if (static_cast<unsigned char>(c) >= ' ' && !IsContinuationByte(c)) {
            ++column;
        }
    }
    return column;
}

// The line's text between its blanks, and its columns.
void Measure(std::string_view raw, TextLine& line) {
    std::size_t begin = 0;
    while (begin < raw.size() && IsBlank(raw[begin])) ++begin;
    std::size_t end = raw.size();
    while (end > begin && IsBlank(raw[end - 1])) --end;
    line.text = raw.substr(begin, end - begin);
    if (line.text.empty()) {
        line.indent = line.end = line.firstWord = 0;
        return;
    }
    line.indent = ColumnAfter(raw.substr(0, begin), 0);
    line.end = ColumnAfter(line.text, line.indent);
    const std::size_t wordEnd = line.text.find_first_of(" \t");
    line.firstWord = ColumnAfter(line.text.substr(0, wordEnd), line.indent) - line.indent;
}

}  // namespace

bool TextLineReader::Next(TextLine& line) {
    while (offset_ < text_.size()) {
        std::size_t end = offset_;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r' &&
               text_[end] != '\f') {
            ++end;
        }
        const std::string_view raw = text_.substr(offset_, end - offset_);
        const bool formFeed = end < text_.size() && text_[end] == '\f';
        const bool touchesFormFeed = formFeed || afterFormFeed_;
        if (end < text_.size()) {
            end += text_.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        }
        offset_ = end;
        afterFormFeed_ = formFeed;
        Measure(raw, line);
        // The blank line on which a form feed stands is the page break's, not a line.
        if (line.Empty() && touchesFormFeed) {
            pageBreak_ = true;
            continue;
        }
        line.afterPageBreak = pageBreak_;
        pageBreak_ = formFeed;
        return true;
    }
    return false;
}

}  // namespace cardinex
