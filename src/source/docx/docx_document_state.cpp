#include "source/docx/docx_document_state.h"

#include <charconv>

#include "core/error.h"
#include "core/office_characters.h"
#include "core/text.h"

namespace cardinex {
namespace {

// The font the office suite gives text when neither the document nor its styles name one.
constexpr std::string_view kFallbackFont = "Times New Roman";

// Fields nest this deep at most; deeper ones are read as if they were not there.
constexpr std::size_t kMaxFieldDepth = 1000;

// Decodes the code point at `offset` of valid UTF-8 (as the XML parser delivers it) and moves
// the offset past it.
char32_t NextCodePoint(std::string_view text, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t value = lead & (0x3F >> extra);
    for (int i = 0; i < extra && offset < text.size(); ++i) {
        value = (value << 6) | (static_cast<unsigned char>(text[offset++]) & 0x3F);
    }
    return value;
}

}  // namespace

DocxDocumentState::DocxDocumentState(const DocxStyles& styles, const std::string& path,
                                     const std::string& part, std::size_t mostParagraphs)
    : styles_(styles), path_(path), part_(part), mostParagraphs_(mostParagraphs) {
    frames_.reserve(64);
}

void DocxDocumentState::StartElement(XmlNamespace ns, std::string_view name,
                                     const XmlAttributes& attributes) {
    if (frames_.size() + skipDepth_ >= kMaxDepth) {
        throw FileError(path_, "elements nested deeper than " + std::to_string(kMaxDepth) +
                                   " levels in the part " + part_);
    }
    if (skipDepth_ > 0) {
        ++skipDepth_;
        return;
    }
    const DocxElement element = FindDocxElement(ns, name);
    if (frames_.empty()) {
        if (element != DocxElement::deDocument) {
            throw FileError(path_, "the main part " + part_ +
                                       " is not a WordprocessingML document: its root is " +
                                       std::string(name));
        }
        Push(element, FrameContext::cxContent);
        return;
    }
    switch (frames_.back().Context) {
        case FrameContext::cxContent:
            StartContent(element, attributes);
            break;
        case FrameContext::cxParagraphProperties:
            if (element == DocxElement::deRunProperties) {
                Push(element, FrameContext::cxMarkProperties);
                return;
            }
            ReadParagraphProperty(element, attributes, paragraph_);
            styleFormat_ = nullptr;
            runFormatValid_ = false;
            Push(element, FrameContext::cxIgnored);
            break;
        case FrameContext::cxMarkProperties:
            ReadRunProperty(element, attributes, mark_);
            Push(element, FrameContext::cxIgnored);
            break;
        case FrameContext::cxRunProperties:
            ReadRunProperty(element, attributes, run_);
            runFormatValid_ = false;
            Push(element, FrameContext::cxIgnored);
            break;
        case FrameContext::cxText:
        case FrameContext::cxIgnored:
            Push(element, FrameContext::cxIgnored);
            break;
    }
}

void DocxDocumentState::StartContent(DocxElement element, const XmlAttributes& attributes) {
    using enum DocxElement;
    switch (element) {
        case deSkipped:
            skipDepth_ = 1;
            return;
        case deParagraph:
            paragraph_ = ParagraphProperties();
            mark_ = RunProperties();
            styleFormat_ = nullptr;
            runFormatValid_ = false;
            break;
        case deParagraphProperties:
            if (frames_.back().Element == deParagraph) {
                Push(element, FrameContext::cxParagraphProperties);
                return;
            }
            skipDepth_ = 1;
            return;
        case deRun:
            run_ = RunProperties();
            runFormatValid_ = false;
            break;
        case deRunProperties:
            if (ParentIsRun()) {
                Push(element, FrameContext::cxRunProperties);
                return;
            }
            skipDepth_ = 1;
            return;
        case deText:
        case deDeletedText: {
            if (!ParentIsRun()) break;
            const char* space = attributes.Find(XmlNamespace::nsOther, "space");
            preserveSpace_ = space != nullptr && std::string_view(space) == "preserve";
            textStarted_ = false;
            heldSpace_.clear();
            Push(element, FrameContext::cxText);
            return;
        }
        case deTab:
        case dePositionalTab:
            if (ParentIsRun()) AddCharacter(kTab);
            break;
        case deBreak:
            if (ParentIsRun()) {
                const std::string_view type = WordValue(attributes, "type");
                AddCharacter(type == "page" || type == "column" ? kPageBreak : kLineBreak);
            }
            break;
        case deCarriageReturn:
            if (ParentIsRun()) AddCharacter(kLineBreak);
            break;
        case deNoBreakHyphen:
            if (ParentIsRun()) AddCharacter(kNonBreakingHyphen);
            break;
        case deSoftHyphen:
            if (ParentIsRun()) AddCharacter(kSoftHyphen);
            break;
        case deSymbol:
            if (ParentIsRun()) HandleSymbol(attributes);
            break;
        case deFieldChar:
            if (ParentIsRun()) HandleFieldChar(WordValue(attributes, "fldCharType"));
            break;
        case deTable:
            CountTablePart();
            tables_.StartTable();
            break;
        case deTableRow:
            tables_.StartRow();
            break;
        case deTableCell:
            CountTablePart();
            tables_.StartCell();
            break;
        case deTableHeader:
        case deGridBefore:
        case deGridSpan:
        case deVerticalMerge:
        case deHorizontalMerge:
            tables_.ReadProperty(element, attributes);
            break;
        case deChoice:
        case deFallback: {
            Frame& parent = frames_.back();
            if (parent.Element != deAlternateContent) break;
            if (parent.ChoiceTaken || (element == deChoice && !ChoiceUnderstood(attributes))) {
                skipDepth_ = 1;
                return;
            }
            parent.ChoiceTaken = true;
            break;
        }
        default:
            break;
    }
    Push(element, FrameContext::cxContent);
}

void DocxDocumentState::Push(DocxElement element, FrameContext context) {
    frames_.push_back(Frame{element, context});
}

void DocxDocumentState::EndElement() {
    if (skipDepth_ > 0) {
        --skipDepth_;
        return;
    }
    const Frame frame = frames_.back();
    frames_.pop_back();
    if (frame.Context != FrameContext::cxContent) return;
    switch (frame.Element) {
        case DocxElement::deParagraph:
            EndParagraph();
            break;
        case DocxElement::deTableRow:
            EndRow();
            tables_.EndRow();
            break;
        case DocxElement::deTable:
            tables_.EndTable();
            break;
        default:
            break;
    }
}

void DocxDocumentState::Text(std::string_view text) {
    if (skipDepth_ == 0 && !frames_.empty() && frames_.back().Context == FrameContext::cxText) {
        AddElementText(text);
    }
}

// White space at either end of a text element is no text unless the element says it is
// (xml:space="preserve"), as the office suite reads it. The parser may hand over an element's
// characters in several pieces, so white space at a piece's end is held back until more text
// follows it.
void DocxDocumentState::AddElementText(std::string_view text) {
    if (preserveSpace_) {
        AddText(text);
        return;
    }
    constexpr std::string_view kXmlSpace = " \t\r\n";
    if (!textStarted_) {
        const std::size_t first = text.find_first_not_of(kXmlSpace);
        if (first == std::string_view::npos) return;
        text.remove_prefix(first);
        textStarted_ = true;
    }
    const std::size_t last = text.find_last_not_of(kXmlSpace);
    if (last == std::string_view::npos) {
        heldSpace_.append(text);
        return;
    }
    if (!heldSpace_.empty()) {
        AddText(heldSpace_);
        heldSpace_.clear();
    }
    AddText(text.substr(0, last + 1));
    heldSpace_.assign(text.substr(last + 1));
}

// A choice is read when the office suite would understand all it requires: every prefix it
// names is bound to a namespace this reader knows.
bool DocxDocumentState::ChoiceUnderstood(const XmlAttributes& attributes) const {
    const char* required = attributes.Find(XmlNamespace::nsOther, "Requires");
    std::string_view rest = required != nullptr ? required : "";
    while (!rest.empty()) {
        const std::size_t start = rest.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const std::string_view prefix = rest.substr(0, rest.find_first_of(" \t\r\n"));
        rest.remove_prefix(prefix.size());
        if (attributes.NamespaceOfPrefix(prefix) == XmlNamespace::nsOther) return false;
    }
    return true;
}

// Field characters can stand in different runs and paragraphs; only what stands between a
// field's separator and its end is text.
void DocxDocumentState::HandleFieldChar(std::string_view type) {
    if (type == "begin") {
        if (fields_.size() >= kMaxFieldDepth) return;
        fields_.push_back(false);
        ++openInstructions_;
    } else if (type == "separate") {
        if (!fields_.empty() && !fields_.back()) {
            fields_.back() = true;
            --openInstructions_;
        }
    } else if (type == "end") {
        if (fields_.empty()) return;
        if (!fields_.back()) --openInstructions_;
        fields_.pop_back();
    }
}

// A symbol is its character in its own font.
void DocxDocumentState::HandleSymbol(const XmlAttributes& attributes) {
    const std::string_view code = WordValue(attributes, "char");
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value, 16);
    if (error != std::errc() || end != code.data() + code.size() || value == 0 ||
        value > 0x10FFFF || !Visible()) {
        return;
    }
    const std::string_view font = WordValue(attributes, "font");
    const int fontId = font.empty() ? RunFormat().Fonts[fsAscii] : InternFont(font);
    AppendUtf8(assembler_.TextInFont(fontId), static_cast<char32_t>(value));
}

void DocxDocumentState::AddCharacter(char32_t character) {
    if (!Visible()) return;
    const RunFormatting& format = RunFormat();
    AppendUtf8(assembler_.TextInFont(format.Fonts[FontSlotOf(character, run_.ComplexScript)]),
               character);
}

void DocxDocumentState::AddText(std::string_view text) {
    if (text.empty() || !Visible()) return;
    const RunFormatting& format = RunFormat();
    if (format.Uniform) {
        assembler_.TextInFont(format.Fonts[0]).append(text);
        return;
    }
    // Characters go to the assembler in pieces of one slot each.
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t start = offset;
        const FontSlot slot = FontSlotOf(NextCodePoint(text, offset), run_.ComplexScript);
        std::size_t end = offset;
        while (end < text.size()) {
            std::size_t next = end;
            if (FontSlotOf(NextCodePoint(text, next), run_.ComplexScript) != slot) break;
            end = next;
        }
        assembler_.TextInFont(format.Fonts[slot]).append(text.substr(start, end - start));
        offset = end;
    }
}

// A few bytes of markup make a paragraph, which compress to next to nothing: a small package
// could otherwise make more paragraphs than memory holds.
void DocxDocumentState::CountParagraph() {
    if (assembler_.Count() < mostParagraphs_) return;
    throw FileError(path_, "the part " + part_ + " makes more than " +
                               std::to_string(mostParagraphs_) +
                               " paragraphs, more than a document of its size can hold");
}

// An empty table or cell is a few bytes of markup too, and each takes a place in the tables. A
// sound part makes no more tables and cells than paragraphs (a cell holds one at least, and
// each row of a table ends in one), so the paragraphs' budget holds them as well.
void DocxDocumentState::CountTablePart() {
    if (++tableParts_ <= mostParagraphs_) return;
    throw FileError(path_,
                    "the part " + part_ + " makes more than " + std::to_string(mostParagraphs_) +
                        " tables and table cells, more than a document of its size can hold");
}

void DocxDocumentState::EndParagraph() {
    CountParagraph();
    assembler_.EndParagraph(MarkFont(mark_),
                            paragraph_.Alignment.value_or(StyleFormat().Alignment));
}

// After a table row the object model has one more paragraph, the row's end mark.
void DocxDocumentState::EndRow() {
    paragraph_ = ParagraphProperties();
    styleFormat_ = nullptr;
    CountParagraph();
    assembler_.EndParagraph(MarkFont(RunProperties()), alLeft);
}

const DocxDocumentState::RunFormatting& DocxDocumentState::RunFormat() {
    if (runFormatValid_) return runFormat_;
    runFormatValid_ = true;
    const RunFormatting& paragraph = ParagraphFormat();
    const std::string& characterStyle = run_.Style;
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
        runFormat_.Fonts[static_cast<std::size_t>(slot)] =
            SlotFont(run_, characterStyle, static_cast<FontSlot>(slot));
    }
    runFormat_.Uniform = true;
    for (const int font : runFormat_.Fonts) runFormat_.Uniform &= font == runFormat_.Fonts[0];
    std::optional<bool> hidden = run_.Hidden;
    if (!hidden && !characterStyle.empty()) hidden = styles_.ChainHidden(characterStyle);
    runFormat_.Hidden = hidden.value_or(paragraph.Hidden);
    return runFormat_;
}

const DocxDocumentState::StyleFormatting& DocxDocumentState::StyleFormat() {
    if (styleFormat_ == nullptr) {
        const DocxStyle* style =
            paragraph_.Style.empty() ? nullptr : styles_.Find(paragraph_.Style);
        const auto [entry, added] = styleFormats_.try_emplace(style);
        if (added) entry->second = FormatOfStyle();
        styleFormat_ = &entry->second;
    }
    return *styleFormat_;
}

// What a run without properties of its own has: the fonts and the hiding of the paragraph
// style, then of the document defaults. The alignment: the paragraph style's through its
// chain, else the default paragraph style's, else the document default's, else left.
DocxDocumentState::StyleFormatting DocxDocumentState::FormatOfStyle() {
    StyleFormatting format;
    const std::string& style = ParagraphStyle();
    for (int slot = 0; slot < kFontSlotCount; ++slot) {
        const auto fontSlot = static_cast<FontSlot>(slot);
        std::string_view name = styles_.ChainFont(style, fontSlot).value_or("");
        if (name.empty()) name = styles_.FontName(styles_.DefaultRun().Fonts[fontSlot]);
        if (name.empty()) name = kFallbackFont;
        format.Runs.Fonts[static_cast<std::size_t>(slot)] = InternFont(name);
    }
    std::optional<bool> hidden = styles_.ChainHidden(style);
    if (!hidden) hidden = styles_.DefaultRun().Hidden;
    format.Runs.Hidden = hidden.value_or(false);

    std::optional<std::int32_t> alignment;
    if (!paragraph_.Style.empty()) alignment = styles_.ChainAlignment(paragraph_.Style);
    if (!alignment) alignment = styles_.ChainAlignment(styles_.DefaultParagraphStyle());
    if (!alignment) alignment = styles_.DefaultParagraph().Alignment;
    format.Alignment = alignment.value_or(alLeft);
    return format;
}

// A paragraph without a style of the style sheet has the default paragraph style.
const std::string& DocxDocumentState::ParagraphStyle() const {
    if (!paragraph_.Style.empty() && styles_.Find(paragraph_.Style) != nullptr) {
        return paragraph_.Style;
    }
    return styles_.DefaultParagraphStyle();
}

// A slot's font: the run's own, then its character style's, then what the paragraph gives.
// Theme fonts are resolved at each level.
int DocxDocumentState::SlotFont(const RunProperties& direct, const std::string& characterStyle,
                                FontSlot slot) {
    std::string_view name = styles_.FontName(direct.Fonts[slot]);
    if (name.empty() && !characterStyle.empty()) {
        name = styles_.ChainFont(characterStyle, slot).value_or("");
    }
    return name.empty() ? ParagraphFormat().Fonts[slot] : InternFont(name);
}

// The paragraph mark is one character below U+0080: it shows in the ascii font of its own
// properties, unless they make it complex script.
int DocxDocumentState::MarkFont(const RunProperties& mark) {
    return SlotFont(mark, "", mark.ComplexScript ? fsCs : fsAscii);
}

int DocxDocumentState::InternFont(std::string_view name) {
    const auto [entry, added] = fontIds_.try_emplace(std::string(name), 0);
    if (added) {
        entry->second = static_cast<int>(fontNames_.size());
        fontNames_.emplace_back(name);
    }
    return entry->second;
}

}  // namespace cardinex
