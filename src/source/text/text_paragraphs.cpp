#include "source/text/text_paragraphs.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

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
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= ' ' || c == '\t' || c == kManualLineBreak) {
            out.push_back(c);
        }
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

// "информационно-" broken before "телекоммуникационных": the hyphen is the word's own.
bool EndsInWordHyphen(std::string_view text) {
    if (!text.ends_with('-')) return false;
    auto offset = static_cast<int32_t>(text.size() - 1);
    if (offset == 0) return false;
    UChar32 c = 0;
    U8_PREV(text.data(), 0, offset, c);
    return c >= 0 && u_isalpha(c);
}

bool StartsWithLowerCase(std::string_view text) {
    int32_t offset = 0;
    UChar32 c = 0;
    U8_NEXT(text.data(), offset, static_cast<int32_t>(text.size()), c);
    return c >= 0 && u_islower(c);
}

class ParagraphMaker {
public:
    ParagraphMaker(std::string_view text, const std::function<void(std::size_t)>& done)
        : layout_(TextLayout::Of(text)), lines_(text), done_(done) {}

    ParagraphList Make();

private:
    bool Peek(TextLine& line) const {
        TextLineReader ahead = lines_;
        return ahead.Next(line);
    }
    bool InBlock(const TextLine& next) const { return !next.Empty() && !next.afterPageBreak; }

    bool OpensCentredRun(const TextLine& first, TextLineReader after);
    void TakeCentredRun(const TextLine& first);
    void TakeParagraph(const TextLine& first);
    bool Continues(const TextLine& first, const TextLine& previous,
                   std::optional<std::size_t> continuationIndent);
    void Join(std::string_view line);
    void End(std::int32_t alignment);

    const TextLayout layout_;
    TextLineReader lines_;
    const std::function<void(std::size_t)>& done_;
    ParagraphList paragraphs_;
    std::string text_;
    // Lines that end at or before this offset stand in a run of balanced lines that is no
    // centred paragraph: a later line of the run need not look at the run again.
    std::size_t plainRunEnd_ = 0;
};

ParagraphList ParagraphMaker::Make() {
    std::size_t nextReport = kReportStep;
    bool afterEmpty = false;
    for (TextLine line; lines_.Next(line);) {
        if (line.Empty()) {
            if (!afterEmpty) End(alLeft);
            afterEmpty = true;
            continue;
        }
        afterEmpty = false;
        if (OpensCentredRun(line, lines_)) {
            TakeCentredRun(line);
        } else if (layout_.PushedRight(line)) {
            AppendText(text_, line.text);
            End(alRight);
        } else {
            TakeParagraph(line);
        }
        if (done_ && lines_.Offset() >= nextReport) {
            done_(lines_.Offset());
            nextReport = lines_.Offset() + kReportStep;
        }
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
    std::size_t lastIndent = first.indent;
    std::size_t runEnd = after.Offset();
    TextLine next;
    bool more = false;
    while ((more = after.Next(next)) && InBlock(next) && layout_.Balanced(next)) {
        centred = centred || layout_.Centred(next);
        lastIndent = next.indent;
        runEnd = after.Offset();
    }
    if (more && InBlock(next) && next.indent == lastIndent) centred = false;
    if (!centred) plainRunEnd_ = runEnd;
    return centred;
}

// The lines of a centred block were broken by hand, not at the width: they stay lines.
void ParagraphMaker::TakeCentredRun(const TextLine& first) {
    AppendText(text_, first.text);
    for (TextLine next; Peek(next) && InBlock(next) && layout_.Balanced(next);) {
        lines_.Next(next);
        text_.push_back(kManualLineBreak);
        AppendText(text_, next.text);
    }
    End(alCenter);
}

void ParagraphMaker::TakeParagraph(const TextLine& first) {
    AppendText(text_, first.text);
    if (!layout_.HardWrapped() || layout_.StandsAlone(first)) {
        End(alLeft);
        return;
    }
    TextLine previous = first;
    std::optional<std::size_t> continuationIndent;
    for (TextLine next; Continues(first, previous, continuationIndent);) {
        lines_.Next(next);
        Join(next.text);
        continuationIndent = next.indent;
        previous = next;
    }
    // Blanks that filled the lines out to the width are no text.
    if (continuationIndent) CollapseBlanks(text_);
    End(alLeft);
}

// The second line of a paragraph sets the indent of the others: less than the first line's (a
// first-line indent), more (a hanging indent), or none under a first line without one. A
// second line at the paragraphs' indent opens a paragraph of its own, and so does a centred
// block or a line pushed to the right or standing alone.
bool ParagraphMaker::Continues(const TextLine& first, const TextLine& previous,
                               std::optional<std::size_t> continuationIndent) {
    TextLineReader ahead = lines_;
    TextLine next;
    if (!ahead.Next(next) || !InBlock(next) || !layout_.BrokenBefore(previous, next)) {
        return false;
    }
    if (continuationIndent) return next.indent == *continuationIndent;
    if (layout_.StandsAlone(next) || layout_.PushedRight(next) || OpensCentredRun(next, ahead)) {
        return false;
    }
    if (next.indent == first.indent) return first.indent == 0;
    return layout_.ParagraphIndent() == 0 || next.indent != layout_.ParagraphIndent();
}

void ParagraphMaker::Join(std::string_view line) {
    if (!(EndsInWordHyphen(text_) && StartsWithLowerCase(line))) text_.push_back(' ');
    AppendText(text_, line);
}

void ParagraphMaker::End(std::int32_t alignment) {
    paragraphs_.Add(text_, ParagraphList::kNoFont, alignment);
}

}  // namespace

ParagraphList ParagraphsOfText(std::string_view text,
                               const std::function<void(std::size_t)>& done) {
    return ParagraphMaker(text, done).Make();
}

}  // namespace cardinex
