#pragma once

#include <cstddef>
#include <string_view>

#include "source/text/text_lines.h"

namespace cardinex {

// How a plain text is set, as its lines show it: the width at which its lines end (the 90th
// percentile of where they end), the indent of its paragraphs' first lines (the most common
// indent), and whether it is hard-wrapped: its lines broken at that width, as typewriters and
// the text exports of legal databases break them, rather than one line a paragraph. The tests
// of a line's shape are taken against these; in a text whose width is no page's (a few short
// lines, or one line a paragraph), no line is balanced or pushed to the right.
class TextLayout {
public:
    // Measures every line of the text.
    static TextLayout Of(std::string_view text);

    std::size_t Width() const { return width_; }
    std::size_t ParagraphIndent() const { return paragraphIndent_; }
    bool HardWrapped() const { return hardWrapped_; }

    // The line ends near the width (within 15% of it).
    bool Reaches(const TextLine& line) const;
    // The line was broken before the next one: it ends near the width, or the next line's first
    // word would not have fitted on it.
    bool BrokenBefore(const TextLine& line, const TextLine& next) const;
    // As much blank before the line as after it up to the width, give or take a little.
    bool Balanced(const TextLine& line) const;
    // Balanced, short of the width and indented deeper than a paragraph's first line: a centred
    // line beyond doubt.
    bool Centred(const TextLine& line) const;
    // Pushed to the right: ends near the width after an indent of half of it or more.
    bool PushedRight(const TextLine& line) const;
    // Indented a third of the width or more: a line of its own, not part of a paragraph.
    bool StandsAlone(const TextLine& line) const;

private:
    bool EndsNearWidth(std::size_t end) const;

    std::size_t width_ = 0;
    std::size_t paragraphIndent_ = 0;
    bool setToWidth_ = false;
    bool hardWrapped_ = false;
};

}  // namespace cardinex
