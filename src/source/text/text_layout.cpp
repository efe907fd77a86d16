#include "source/text/text_layout.h"

#include <algorithm>
#include <vector>

namespace cardinex {
namespace {

// Columns past this are counted as this: no hard-wrapped text is so wide.
constexpr std::size_t kWidestCounted = 4096;

// A text set to a width, whose lines can be centred or pushed to the right, has a width between
// these, typewriter pages and terminal lines among them. It is hard-wrapped when at least two
// in five of its non-empty lines end near that width (the others end paragraphs, or are
// headings and title lines); a text of one line a paragraph has about one in ten there, by the
// way the width is taken.
constexpr std::size_t kNarrowestWrap = 30;
constexpr std::size_t kWidestWrap = 200;
constexpr std::size_t kWrappedShareOutOf5 = 2;

// A line ends near the width within this share of it; a balanced line may lean this share of
// the width (but at least two columns) to one side.
constexpr std::size_t kReachPercent = 15;
constexpr std::size_t kBalancePercent = 5;
constexpr std::size_t kLeastBalanceSlack = 2;

std::size_t Counted(std::size_t columns) { return std::min(columns, kWidestCounted); }

std::size_t Difference(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

}  // namespace

TextLayout TextLayout::Of(std::string_view text) {
    std::vector<std::size_t> ends(kWidestCounted + 1);
    std::vector<std::size_t> indents(kWidestCounted + 1);
    std::size_t lines = 0;
    TextLineReader reader(text);
    for (TextLine line; reader.Next(line);) {
        if (line.Empty()) continue;
        ++ends[Counted(line.End)];
        ++indents[Counted(line.Indent)];
        ++lines;
    }
    TextLayout layout;
    if (lines == 0) return layout;
    // The width: the least end that nine lines in ten do not pass.
    std::size_t atOrBefore = 0;
    while (10 * (atOrBefore + ends[layout.width_]) < 9 * lines) atOrBefore += ends[layout.width_++];
    // The paragraph indent: the most common indent other than none, the smaller on a tie.
    const auto common = std::max_element(indents.begin() + 1, indents.end());
    if (*common > 0) layout.paragraphIndent_ = static_cast<std::size_t>(common - indents.begin());
    std::size_t reaching = 0;
    for (std::size_t end = 0; end <= kWidestCounted; ++end) {
        if (layout.EndsNearWidth(end)) reaching += ends[end];
    }
    layout.setToWidth_ = layout.width_ >= kNarrowestWrap && layout.width_ <= kWidestWrap;
    layout.hardWrapped_ = layout.setToWidth_ && 5 * reaching >= kWrappedShareOutOf5 * lines;
    return layout;
}

bool TextLayout::Reaches(const TextLine& line) const { return EndsNearWidth(line.End); }

bool TextLayout::EndsNearWidth(std::size_t end) const {
    return 100 * end + kReachPercent * width_ >= 100 * width_;
}

bool TextLayout::BrokenBefore(const TextLine& line, const TextLine& next) const {
    return Reaches(line) || line.End + 1 + next.FirstWord > width_;
}

bool TextLayout::Balanced(const TextLine& line) const {
    if (!setToWidth_ || line.Empty() || line.Indent == 0 || line.End > width_) return false;
    const std::size_t slack = std::max(kLeastBalanceSlack, width_ * kBalancePercent / 100);
    return Difference(line.Indent, width_ - line.End) <= slack;
}

bool TextLayout::Centred(const TextLine& line) const {
    return Balanced(line) && line.Indent > paragraphIndent_ && !Reaches(line);
}

bool TextLayout::PushedRight(const TextLine& line) const {
    return setToWidth_ && !line.Empty() && 2 * line.Indent >= width_ && Reaches(line) &&
           !Balanced(line);
}

bool TextLayout::StandsAlone(const TextLine& line) const { return 3 * line.Indent >= width_; }

}  // namespace cardinex
