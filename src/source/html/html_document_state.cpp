#include "source/html/html_document_state.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace cardinex {
namespace {

// The blanks that a browser collapses: space, tab, line feed, carriage return, form feed. Every
// character of a page's text is looked up here, so by a table.
constexpr std::array<bool, 256> kBlanks = [] {
    std::array<bool, 256> blanks{};
    for (const char c : {' ', '\t', '\n', '\r', '\f'}) blanks[static_cast<unsigned char>(c)] = true;
    return blanks;
}();

// The cells that rowspans may cover on a page of at most this many bytes.
constexpr std::size_t kLeastCoveredCells = 100'000;

bool IsBlank(char c) { return kBlanks[static_cast<unsigned char>(c)]; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True for text of nothing but blanks and no-break spaces: "<p>&nbsp;</p>" is how pages, and
// office suites saving them, write an empty paragraph, since a browser shows "<p></p>" as
// nothing at all. The recognition reads such a paragraph as the empty one it stands for.
bool ShowsNothing(std::string_view text) {
    while (!text.empty()) {
        if (text.starts_with(' '))
            text.remove_prefix(1);
        else if (text.starts_with("\u00A0"))
            text.remove_prefix(2);
        else
            return false;
    }
    return true;
}

bool IsBlock(HtmlElementKind kind) {
    return kind == HtmlElementKind::Paragraph || kind == HtmlElementKind::Container;
}

}  // namespace

// Real tables cover far fewer cells than their page has bytes; a page shorter than
// kLeastCoveredCells bytes may cover as many as one of that length.
HtmlDocumentState::HtmlDocumentState(std::size_t pageBytes)
    : assembler_(fontNames_),
      tables_(assembler_.Tables(), std::max(pageBytes, kLeastCoveredCells)) {
    // Text outside every element, and the font of text for which the page names none.
    frames_.push_back(Frame{.Font = FontId("")});
}

int HtmlDocumentState::FontId(const std::string& name) {
    const auto [found, added] = fontIds_.try_emplace(name, static_cast<int>(fontNames_.size()));
    if (added) fontNames_.push_back(name);
    return found->second;
}

HtmlDocumentState::Frame HtmlDocumentState::FrameOf(std::string_view name,
                                                    const HtmlElement& element,
                                                    const char* const* attributes) {
    std::string_view classes, id, style, align, face;
    bool hidden = false;
    for (const char* const* a = attributes; a != nullptr && a[0] != nullptr; a += 2) {
        const std::string_view value = a[1] == nullptr ? "" : a[1];
        if (std::strcmp(a[0], "class") == 0)
            classes = value;
        else if (std::strcmp(a[0], "id") == 0)
            id = value;
        else if (std::strcmp(a[0], "style") == 0)
            style = value;
        else if (std::strcmp(a[0], "align") == 0)
            align = value;
        else if (std::strcmp(a[0], "face") == 0)
            face = value;
        else if (std::strcmp(a[0], "hidden") == 0)
            hidden = true;
    }

    // The cascade: what the element and its attributes mean by themselves, then the page's
    // rules, then the element's own style attribute.
    CssDeclarations declared;
    if (element.Centred) declared.TextAlign = alCenter;
    if (element.TakesAlign && !align.empty()) declared.TextAlign = AlignmentNamed(align);
    if (name == "font" && !face.empty()) declared.FontFamily = FirstFontFamily(face);
    if (element.Superscript) declared.Superscript = true;
    if (element.Preformatted) declared.Preformatted = true;
    if (hidden) declared.Hidden = true;
    styles_.Apply(name, classes, id, declared);
    if (!style.empty()) declared.Override(ParseCssDeclarations(style));

    const Frame& parent = frames_.back();
    Frame frame;
    frame.Kind = element.Kind;
    frame.StyleSheet = element.StyleSheet;
    frame.Hidden =
        parent.Hidden || element.Kind == HtmlElementKind::Hidden || declared.Hidden.value_or(false);
    frame.Preformatted = declared.Preformatted.value_or(parent.Preformatted);
    frame.Superscript = declared.Superscript.value_or(false);
    frame.Alignment = declared.TextAlign.value_or(parent.Alignment);
    frame.Font = declared.FontFamily ? FontId(*declared.FontFamily) : parent.Font;
    frame.Block = IsBlock(element.Kind) ? frames_.size() : parent.Block;
    return frame;
}

void HtmlDocumentState::StartElement(std::string_view name, const char* const* attributes) {
    ShowLessThan();
    const HtmlElement element = HtmlElementNamed(name);
    Frame frame = FrameOf(name, element, attributes);
    if (!frame.Hidden) {
        // Text before a block is a paragraph of its own; a hidden block parts nothing.
        if (IsBlock(frame.Kind)) EndRun();
        if (frame.Kind == HtmlElementKind::LineBreak) {
            pendingSpace_ = false;
            atLineStart_ = true;
            ++pendingBreaks_;
        }
        skipNewline_ = element.Preformatted;
        // After the text before it, which so stays outside the part.
        if (element.TablePart != HtmlTablePart::None &&
            tables_.Start(element.TablePart, attributes)) {
            frame.TablePart = element.TablePart;
        }
    }
    frame.ParagraphsBefore = assembler_.Count();
    frame.TextStart = assembler_.Text().size();
    frame.AfterDigit = !pendingSpace_ && pendingBreaks_ == 0 && !assembler_.Text().empty() &&
                       IsDigit(assembler_.Text().back());
    frames_.push_back(frame);
}

void HtmlDocumentState::EndElement() {
    // The parser ends each element it started; the outermost frame is none of them.
    if (frames_.size() <= 1) return;
    ShowLessThan();
    const Frame frame = frames_.back();
    if (!frame.Hidden) {
        if (frame.Superscript) RaiseNumber(frame);
        if (IsBlock(frame.Kind)) {
            EndRun();
            if (frame.Kind == HtmlElementKind::Paragraph &&
                assembler_.Count() == frame.ParagraphsBefore) {
                assembler_.EndParagraph(frame.Font, frame.Alignment);
            }
        }
        // After the part's last paragraph, which so stays inside it.
        if (frame.TablePart != HtmlTablePart::None) tables_.End(frame.TablePart);
    }
    if (frame.StyleSheet) {
        styles_.Add(styleText_);
        styleText_.clear();
    }
    frames_.pop_back();
}

void HtmlDocumentState::Text(std::string_view text) {
    const Frame& frame = frames_.back();
    if (frame.StyleSheet) {
        styleText_.append(text);
        return;
    }
    if (frame.Hidden) return;
    // The parser passes on a "<" that starts no tag by itself. Where "!" follows, as in the
    // "<![if !supportLists]>" and "<![endif]>" around the list numbers of pages saved by word
    // processors, browsers read a comment up to the next ">", and so does this reader.
    if (text == "<") {
        ShowLessThan();
        lessThan_ = true;
        return;
    }
    if (lessThan_) {
        lessThan_ = false;
        if (text.starts_with('!'))
            inComment_ = true;
        else
            Show("<");
    }
    if (inComment_) {
        const std::size_t end = text.find('>');
        if (end == std::string_view::npos) return;
        inComment_ = false;
        text.remove_prefix(end + 1);
    }
    Show(text);
}

void HtmlDocumentState::ShowLessThan() {
    if (lessThan_) Show("<");
    lessThan_ = false;
    inComment_ = false;
}

void HtmlDocumentState::Show(std::string_view text) {
    if (frames_.back().Preformatted)
        AppendPreformatted(text);
    else
        AppendCollapsed(text);
}

void HtmlDocumentState::AppendCollapsed(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        if (IsBlank(text[i])) {
            while (i < text.size() && IsBlank(text[i])) ++i;
            if (!atLineStart_) pendingSpace_ = true;
            continue;
        }
        // Words with single blanks between them, most of a text, go in as they are.
        while (i < text.size() && (!IsBlank(text[i]) || (text[i] == ' ' && i + 1 < text.size() &&
                                                         !IsBlank(text[i + 1])))) {
            ++i;
        }
        Append(text.substr(start, i - start));
    }
}

void HtmlDocumentState::AppendPreformatted(std::string_view text) {
    if (skipNewline_ && text.starts_with('\n')) text.remove_prefix(1);
    skipNewline_ = false;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty()) Append(line);
        if (newline == std::string_view::npos) break;
        EndLine();
        text.remove_prefix(newline + 1);
    }
}

void HtmlDocumentState::Append(std::string_view text) {
    const int font = frames_.back().Font;
    std::string& out = assembler_.TextInFont(font);
    if (pendingBreaks_ > 0)
        out.append(pendingBreaks_, '\v');
    else if (pendingSpace_)
        out += ' ';
    pendingBreaks_ = 0;
    pendingSpace_ = false;
    atLineStart_ = false;
    out.append(text);
    lastFont_ = font;
}

void HtmlDocumentState::EndRun() {
    if (assembler_.HasText()) EndLine();
    pendingBreaks_ = 0;
    pendingSpace_ = false;
    atLineStart_ = true;
}

void HtmlDocumentState::EndLine() {
    const Frame& frame = frames_.back();
    if (ShowsNothing(assembler_.Text())) assembler_.TextInFont(lastFont_).clear();
    // The font of a paragraph is that of all its text; an empty one takes its block's.
    assembler_.EndParagraph(assembler_.HasText() ? lastFont_ : frame.Font,
                            frames_[frame.Block].Alignment);
    pendingBreaks_ = 0;
    pendingSpace_ = false;
    atLineStart_ = true;
}

void HtmlDocumentState::RaiseNumber(const Frame& superscript) {
    if (!superscript.AfterDigit || assembler_.Count() != superscript.ParagraphsBefore) return;
    const std::string_view raised = assembler_.Text().substr(superscript.TextStart);
    if (raised.empty() || !std::all_of(raised.begin(), raised.end(), IsDigit)) return;
    assembler_.TextInFont(lastFont_).insert(superscript.TextStart, 1, '.');
}

ParagraphList HtmlDocumentState::Finish() {
    while (frames_.size() > 1) EndElement();
    EndRun();
    return assembler_.TakeList();
}

}  // namespace cardinex
