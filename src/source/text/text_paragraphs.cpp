#include "source/text/text_paragraphs.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <optional>
#include <string>

#include "source/text/text_layout.h"
#include "source/text/text_lines.h"

namespace cardinex {
namespace {

constexpr std::size_t kReportStep = std::size_t{4} << 20;
constexpr char kManualLineBreak = '\v';

// Appends the text without its control characters other than tab and manual line break.
void AppendText(std::string& out, std::string_view text) {
    const auto isDropped = [](char c) {
        return static_cast<unsigned char>(c) < ' ' && c != '\t' && c != kManualLineBreak;
    };
    while (!text.empty()) {
        const auto dropped = std::find_if(text.begin(), text.end(), isDropped);
        out.append(text.begin(), dropped);
        text.remove_prefix(static_cast<std::size_t>(dropped - text.begin()));
        if (!text.empty()) text.remove_prefix(1);
    }
}

// Makes every run of blanks a single blank.
void CollapseBlanks(std::string& text) {
    std::size_t to = 0;
    for (const char c : text) {
        if (c == ' ' && to > 0 && text[to - 1] == ' ') continue;
        text[to++] = c;
    }
    text.resize(to);
}

// "информационно-" broken before "телекоммуникационных": the hyphen is the word's own. Only the
// last character before it is looked at, so that ICU's 32-bit offsets never meet a long text.
bool EndsInWordHyphen(std::string_view text) {
    if (!text.ends_with('-')) return false;
    const std::string_view word = text.substr(0, text.size() - 1);
    const std::string_view before =
        word.substr(word.size() - std::min<std::size_t>(word.size(), U8_MAX_LENGTH));
    auto offset = static_cast<int32_t>(before.size());
    if (offset == 0) return false;
    UChar32 c = 0;
    U8_PREV(before.data(), 0, offset, c);
    return c >= 0 && u_isalpha(c);
}

bool StartsWithLowerCase(std::string_view text) {
    const std::string_view first = text.substr(0, U8_MAX_LENGTH);
    int32_t offset = 0;
    UChar32 c = 0;
    U8_NEXT(first.data(), offset, static_cast<int32_t>(first.size()), c);
    return c >= 0 && u_islower(c);
}

class ParagraphMaker {
public:
    ParagraphMaker(std::string_view text, const std::function<void(std::size_t)>& done)
        : text_(text),
          layout_(TextLayout::Of(text)),
          lines_(text),
          done_(done),
          afterReadAhead_(text) {}

    ParagraphList Make();

private:
    bool InBlock(const TextLine& next) const { return !next.Empty() && !next.AfterPageBreak; }

    // The next line, which a paragraph may have read already to see that it ends.
    bool NextLine(TextLine& line) {
        if (!readAhead_) return lines_.Next(line);
        line = *readAhead_;
        lines_ = afterReadAhead_;
        readAhead_.reset();
        return true;
    }

    bool OpensCentredRun(const TextLine& first, TextLineReader after);
    void TakeCentredRun(const TextLine& first);
    void TakeParagraph(const TextLine& first);
    bool Continues(const TextLine& first, const TextLine& previous, const TextLine& next,
                   const TextLineReader& after, std::optional<std::size_t> continuationIndent);
    void Append(std::string_view line);
    void Join(std::string_view line);
    void End(std::int32_t alignment);
    void ReportDoneBefore(const char* position);

    const std::string_view text_;
    const TextLayout layout_;
    TextLineReader lines_;
    const std::function<void(std::size_t)>& done_;
    std::optional<TextLine> readAhead_;
    TextLineReader afterReadAhead_;
    ParagraphList paragraphs_;
    std::string paragraph_;  // the text of the paragraph being made
    std::size_t nextReport_ = kReportStep;
    // Lines that end at or before this offset stand in a run of balanced lines that is no
    // centred paragraph: a later line of the run need not look at the run again.
    std::size_t plainRunEnd_ = 0;
};

ParagraphList ParagraphMaker::Make() {
    bool afterEmpty = false;
    for (TextLine line; NextLine(line);) {
        if (line.Empty()) {
            if (!afterEmpty) End(alLeft);
            afterEmpty = true;
            continue;
        }
        afterEmpty = false;
        if (OpensCentredRun(line, lines_)) {
            TakeCentredRun(line);
        } else if (layout_.PushedRight(line)) {
            Append(line.Text);
            End(alRight);
        } else {
            TakeParagraph(line);
        }
        ReportDoneBefore(text_.data() + lines_.Offset());
    }
    return std::move(paragraphs_);
}

// A run of balanced lines is centred when one of them is beyond doubt, unless the line after
// it is set at the indent of its last: then the run is the head of a paragraph with a hanging
// indent, balanced by chance ("Статья 16. Права субъектов ... при принятии / решений ... /
// автоматизированной обработки ..."). `after` reads on after the first line.
bool ParagraphMaker::OpensCentredRun(const TextLine& first, TextLineReader after) {
    if (!layout_.Balanced(first) || after.Offset() <= plainRunEnd_) return false;
    bool centred = layout_.Centred(first);
    std::size_t lastIndent = first.Indent;
    std::size_t runEnd = after.Offset();
    TextLine next;
    bool more = false;
    while ((more = after.Next(next)) && InBlock(next) && layout_.Balanced(next)) {
        centred = centred || layout_.Centred(next);
        lastIndent = next.Indent;
        runEnd = after.Offset();
    }
    if (more && InBlock(next) && next.Indent == lastIndent) centred = false;
    if (!centred) plainRunEnd_ = runEnd;
    return centred;
}

// The lines of a centred block were broken by hand, not at the width: they stay lines.
void ParagraphMaker::TakeCentredRun(const TextLine& first) {
    Append(first.Text);
    for (;;) {
        TextLineReader after = lines_;
        TextLine next;
        if (!after.Next(next) || !InBlock(next) || !layout_.Balanced(next)) break;
        lines_ = after;
        paragraph_.push_back(kManualLineBreak);
        Append(next.Text);
    }
    End(alCenter);
}

void ParagraphMaker::TakeParagraph(const TextLine& first) {
    Append(first.Text);
    if (!layout_.HardWrapped() || layout_.StandsAlone(first)) {
        End(alLeft);
        return;
    }
    TextLine previous = first;
    std::optional<std::size_t> continuationIndent;
    for (;;) {
        TextLineReader after = lines_;
        TextLine next;
        if (!after.Next(next)) break;
        if (!Continues(first, previous, next, after, continuationIndent)) {
            readAhead_ = next;
            afterReadAhead_ = after;
            break;
        }
        lines_ = after;
        Join(next.Text);
        continuationIndent = next.Indent;
        previous = next;
    }
    // Blanks that filled the lines out to the width are no text.
    if (continuationIndent) CollapseBlanks(paragraph_);
    End(alLeft);
}

// The second line of a paragraph sets the indent of the others: less than the first line's (a
// first-line indent), more (a hanging indent), or none under a first line without one. A
// second line at the paragraphs' indent opens a paragraph of its own, and so does a centred
// block or a line pushed to the right or standing alone.
bool ParagraphMaker::Continues(const TextLine& first, const TextLine& previous,
                               const TextLine& next, const TextLineReader& after,
                               std::optional<std::size_t> continuationIndent) {
    if (!InBlock(next) || !layout_.BrokenBefore(previous, next)) return false;
    if (continuationIndent) return next.Indent == *continuationIndent;
    if (layout_.StandsAlone(next) || layout_.PushedRight(next) || OpensCentredRun(next, after)) {
        return false;
    }
    if (next.Indent == first.Indent) return first.Indent == 0;
    return layout_.ParagraphIndent() == 0 || next.Indent != layout_.ParagraphIndent();
}

// A long line gets room for all of it at once rather than by doubling, and is copied a few
// megabytes at a time, each freed once copied: a text of one line is never held twice.
void ParagraphMaker::Append(std::string_view line) {
    if (line.size() > paragraph_.capacity() - paragraph_.size()) {
        paragraph_.reserve(std::max(paragraph_.size() + line.size(), 2 * paragraph_.capacity()));
    }
    while (line.size() > kReportStep) {
        AppendText(paragraph_, line.substr(0, kReportStep));
        line.remove_prefix(kReportStep);
        ReportDoneBefore(line.data());
    }
    AppendText(paragraph_, line);
}

void ParagraphMaker::Join(std::string_view line) {
    if (!(EndsInWordHyphen(paragraph_) && StartsWithLowerCase(line))) paragraph_.push_back(' ');
    Append(line);
}

void ParagraphMaker::End(std::int32_t alignment) {
    paragraphs_.Add(paragraph_, ParagraphList::kNoFont, alignment);
}

void ParagraphMaker::ReportDoneBefore(const char* position) {
    const auto offset = static_cast<std::size_t>(position - text_.data());
    if (!done_ || offset < nextReport_) return;
    done_(offset);
    nextReport_ = offset + kReportStep;
}

}  // namespace

ParagraphList ParagraphsOfText(std::string_view text,
                               const std::function<void(std::size_t)>& done) {
    return ParagraphMaker(text, done).Make();
}

}  // namespace cardinex
