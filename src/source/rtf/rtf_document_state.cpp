#include "source/rtf/rtf_document_state.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/error.h"
#include "core/text.h"
#include "source/style_chain.h"

namespace cardinex {
namespace {

TAlignment AlignmentOf(TRtfWord word) {
    switch (word) {
        case TRtfWord::rwQc:
            return alCenter;
        case TRtfWord::rwQr:
            return alRight;
        case TRtfWord::rwQj:
            return alJustify;
        case TRtfWord::rwQd:
            return alDistribute;
        default:
            return alLeft;
    }
}

}  // namespace

RtfDocumentState::RtfDocumentState(const std::string& path)
    : path_(path), documentTable_(&CodePageTable::ForCodePage(1252)) {
    groups_.emplace_back();
    InternFontName("");
}

void RtfDocumentState::Handle(const TRtfToken& token) {
    switch (token.Kind) {
        case TRtfTokenKind::tkGroupOpen:
            OpenGroup();
            break;
        case TRtfTokenKind::tkGroupClose:
            CloseGroup();
            break;
        case TRtfTokenKind::tkControlWord:
            HandleControlWord(token);
            break;
        case TRtfTokenKind::tkText:
            ignorablePending_ = false;
            groupJustOpened_ = false;
            HandleText(token.Text);
            break;
        case TRtfTokenKind::tkBinary:
            groupJustOpened_ = false;
            if (skipBytes_ > 0) --skipBytes_;
            break;
        case TRtfTokenKind::tkEnd:
            break;
    }
}

void RtfDocumentState::OpenGroup() {
    if (groups_.size() > kMaxGroupDepth) {
        throw FileError(
            path_, "groups are nested deeper than " + std::to_string(kMaxGroupDepth) + " levels");
    }
    groups_.push_back(groups_.back());
    groupJustOpened_ = true;
    ignorablePending_ = false;
    skipBytes_ = 0;
    decoder_.DropLeadByte();
}

void RtfDocumentState::CloseGroup() {
    groupJustOpened_ = false;
    ignorablePending_ = false;
    skipBytes_ = 0;
    decoder_.DropLeadByte();
    if (groups_.size() <= 1) return;  // a brace too many: nothing to close
    if (Top().Destination == TDestination::dsFontTable) FinishFontEntry();
    if (Top().Destination == TDestination::dsStyleSheet) FinishStyleEntry();
    if (groups_.size() == 2) {
        // The document group ends the document; its properties stay for the last paragraph.
        ended_ = true;
        return;
    }
    groups_.pop_back();
    formatDirty_ = true;
}

void RtfDocumentState::HandleControlWord(const TRtfToken& token) {
    const TRtfControlWord& word = *token.Word;
    const bool firstInGroup = std::exchange(groupJustOpened_, false);
    if (ignorablePending_) {
        ignorablePending_ = false;
        // An ignorable destination the reader does not know is left out with its group.
        if (word.Kind != TRtfWordKind::wkDestination) {
            Top().Destination = TDestination::dsSkip;
            return;
        }
    }
    if (skipBytes_ > 0 && word.Word != TRtfWord::rwIgnorable) {
        --skipBytes_;
        return;
    }
    decoder_.DropLeadByte();

    switch (word.Word) {
        case TRtfWord::rwIgnorable:
            // Only a \* that stands first in its group marks a destination; the office suite
            // passes over one anywhere else and keeps the group's text.
            ignorablePending_ = firstInGroup;
            return;
        case TRtfWord::rwDeff:
            defaultFont_ = token.Param;
            formatDirty_ = true;
            return;
        case TRtfWord::rwAnsicpg:
            documentTable_ = &CodePageTable::ForCodePage(token.Param);
            formatDirty_ = true;
            return;
        case TRtfWord::rwAnsi:
        case TRtfWord::rwMac:
        case TRtfWord::rwPc:
        case TRtfWord::rwPca: {
            const int codePage = word.Word == TRtfWord::rwAnsi  ? 1252
                                 : word.Word == TRtfWord::rwMac ? 10000
                                 : word.Word == TRtfWord::rwPc  ? 437
                                                                : 850;
            documentTable_ = &CodePageTable::ForCodePage(codePage);
            formatDirty_ = true;
            return;
        }
        case TRtfWord::rwUc:
            Top().UnicodeSkip = std::max(0, token.Param);
            return;
        case TRtfWord::rwU:
            // Left-out text has fallback bytes to skip as well.
            if (Top().Destination == TDestination::dsText) AddUnicode(token.Param);
            skipBytes_ = Top().UnicodeSkip;
            return;
        default:
            break;
    }
    if (word.Kind == TRtfWordKind::wkDestination) {
        EnterDestination(word.Word);
        return;
    }
    switch (Top().Destination) {
        case TDestination::dsText:
            HandleTextWord(token);
            break;
        case TDestination::dsFontTable:
            HandleFontTableWord(token);
            break;
        case TDestination::dsStyleSheet:
            HandleStyleSheetWord(token);
            break;
        default:
            break;
    }
}

void RtfDocumentState::EnterDestination(TRtfWord word) {
    TDestination& destination = Top().Destination;
    const bool inText = destination == TDestination::dsText;
    switch (word) {
        case TRtfWord::rwField:
        case TRtfWord::rwFldrslt:
        case TRtfWord::rwNesttableprops:
            // A field shows its result; nested table properties hold the nested row ends.
            break;
        case TRtfWord::rwFonttbl:
            destination = inText ? TDestination::dsFontTable : TDestination::dsSkip;
            break;
        case TRtfWord::rwStylesheet:
            destination = inText ? TDestination::dsStyleSheet : TDestination::dsSkip;
            break;
        case TRtfWord::rwObject:
            destination = inText ? TDestination::dsObject : TDestination::dsSkip;
            break;
        case TRtfWord::rwResult:
            if (destination == TDestination::dsObject) destination = TDestination::dsText;
            break;
        case TRtfWord::rwUpr:
            destination = inText ? TDestination::dsUnicodePair : TDestination::dsSkip;
            break;
        case TRtfWord::rwUd:
            if (destination == TDestination::dsUnicodePair) destination = TDestination::dsText;
            break;
        default:
            destination = TDestination::dsSkip;
            break;
    }
}

void RtfDocumentState::HandleFontTableWord(const TRtfToken& token) {
    switch (token.Word->Word) {
        case TRtfWord::rwF:
            FinishFontEntry();
            fontEntry_.Open = true;
            fontEntry_.Number = token.Param;
            break;
        case TRtfWord::rwFcharset:
            fontEntry_.Charset = token.Param;
            break;
        case TRtfWord::rwCpg:
            fontEntry_.CodePage = token.Param;
            break;
        default:
            break;
    }
}

void RtfDocumentState::HandleStyleSheetWord(const TRtfToken& token) {
    styleEntry_.Open = true;
    switch (token.Word->Word) {
        case TRtfWord::rwS:
            styleEntry_.Number = token.Param;
            break;
        case TRtfWord::rwCs:
        case TRtfWord::rwDs:
        case TRtfWord::rwTs:
            styleEntry_.Paragraph = false;
            break;
        case TRtfWord::rwF:
            styleEntry_.Style.Font = token.Param;
            break;
        case TRtfWord::rwQl:
        case TRtfWord::rwQc:
        case TRtfWord::rwQr:
        case TRtfWord::rwQj:
        case TRtfWord::rwQd:
            styleEntry_.Style.Alignment = AlignmentOf(token.Word->Word);
            break;
        case TRtfWord::rwSbasedon:
            styleEntry_.Style.BasedOn = token.Param;
            break;
        default:
            break;
    }
}

void RtfDocumentState::HandleTextWord(const TRtfToken& token) {
    TGroup& group = Top();
    switch (token.Word->Word) {
        case TRtfWord::rwPard:
            group.Style = 0;
            group.Alignment = -1;
            formatDirty_ = true;
            break;
        case TRtfWord::rwPlain:
            group.Font = -1;
            group.Hidden = false;
            formatDirty_ = true;
            break;
        case TRtfWord::rwF:
            group.Font = token.Param;
            formatDirty_ = true;
            break;
        case TRtfWord::rwS:
            group.Style = token.Param;
            formatDirty_ = true;
            break;
        case TRtfWord::rwQl:
        case TRtfWord::rwQc:
        case TRtfWord::rwQr:
        case TRtfWord::rwQj:
        case TRtfWord::rwQd:
            group.Alignment = static_cast<std::int8_t>(AlignmentOf(token.Word->Word));
            break;
        case TRtfWord::rwV:
            group.Hidden = !token.HasParam || token.Param != 0;
            break;
        case TRtfWord::rwPar:
        case TRtfWord::rwSect:
        case TRtfWord::rwCell:
        case TRtfWord::rwNestcell:
        case TRtfWord::rwRow:
        case TRtfWord::rwNestrow:
            EndParagraph();
            break;
        default:
            if (token.Word->Character != 0) AddCodePoint(token.Word->Character);
            break;
    }
}

void RtfDocumentState::HandleText(std::string_view bytes) {
    if (skipBytes_ > 0) {
        const std::size_t skipped = std::min(bytes.size(), static_cast<std::size_t>(skipBytes_));
        bytes.remove_prefix(skipped);
        skipBytes_ -= static_cast<std::int32_t>(skipped);
    }
    if (bytes.empty()) return;
    const TGroup& group = Top();
    switch (group.Destination) {
        case TDestination::dsText: {
            if (group.Hidden) return;
            FlushHighSurrogate();
            RefreshFormat();
            std::string& out = assembler_.TextInFont(fontId_);
            decoder_.AppendRun(out, bytes);
            break;
        }
        case TDestination::dsFontTable:
        case TDestination::dsStyleSheet:
            for (const char byte : bytes) HandleTableByte(static_cast<unsigned char>(byte));
            break;
        default:
            break;
    }
}

// In the font table a ";" ends a font's name; in the style sheet, a style.
void RtfDocumentState::HandleTableByte(unsigned char byte) {
    if (Top().Destination == TDestination::dsFontTable) {
        if (byte == ';') {
            FinishFontEntry();
        } else if (fontEntry_.Open) {
            fontEntry_.NameBytes += static_cast<char>(byte);
        }
    } else if (byte == ';') {
        FinishStyleEntry();
    }
}

void RtfDocumentState::AddCodePoint(char32_t codePoint) {
    if (Top().Hidden) return;
    FlushHighSurrogate();
    RefreshFormat();
    AppendUtf8(assembler_.TextInFont(fontId_), codePoint);
}

// A high surrogate that no low one follows stands for nothing: it shows as U+FFFD.
void RtfDocumentState::FlushHighSurrogate() {
    if (highSurrogate_ == 0) return;
    highSurrogate_ = 0;
    RefreshFormat();
    AppendUtf8(assembler_.TextInFont(fontId_), 0xFFFD);
}

// \uN is a signed 16-bit UTF-16 unit; characters beyond the BMP come as two of them.
void RtfDocumentState::AddUnicode(std::int32_t value) {
    if (Top().Hidden) return;
    if (value < -32768 || value > 65535) value = 0xFFFD;
    const char16_t unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
    if (unit < 0x20 && unit != '\t') return;  // control codes are no text, as in text bytes
    if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_ != 0) {
        const char32_t codePoint = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
        highSurrogate_ = 0;
        AddCodePoint(codePoint);
        return;
    }
    FlushHighSurrogate();
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        highSurrogate_ = unit;
        return;
    }
    AddCodePoint(unit);
}

void RtfDocumentState::EndParagraph() {
    FlushHighSurrogate();
    RefreshFormat();
    assembler_.EndParagraph(fontId_, ParagraphAlignment());
}

void RtfDocumentState::RefreshFormat() {
    if (!formatDirty_) return;
    formatDirty_ = false;
    const TGroup& group = Top();
    std::int32_t number = group.Font >= 0 ? group.Font : StyleProperty(group.Style, &TStyle::Font);
    if (number < 0) number = defaultFont_;
    auto font = fonts_.find(number);
    if (font == fonts_.end()) font = fonts_.find(defaultFont_);
    fontId_ = font != fonts_.end() ? font->second.NameId : 0;
    const CodePageTable* table =
        font != fonts_.end() && font->second.Table ? font->second.Table : documentTable_;
    decoder_.SetTable(*table);
}

void RtfDocumentState::FinishFontEntry() {
    if (!fontEntry_.Open) return;
    const int codePage =
        fontEntry_.CodePage > 0 ? fontEntry_.CodePage : CodePageOfCharset(fontEntry_.Charset);
    TFont font;
    font.Table = codePage > 0 ? &CodePageTable::ForCodePage(codePage) : nullptr;
    ByteDecoder decoder;
    decoder.SetTable(font.Table ? *font.Table : *documentTable_);
    std::string name;
    for (const char byte : fontEntry_.NameBytes)
        decoder.Append(name, static_cast<unsigned char>(byte));
    font.NameId = InternFontName(std::string(Trim(name)));
    fonts_[fontEntry_.Number] = font;
    fontEntry_ = TFontEntry{};
    formatDirty_ = true;
}

void RtfDocumentState::FinishStyleEntry() {
    if (!styleEntry_.Open) return;
    if (styleEntry_.Paragraph) styles_[styleEntry_.Number] = styleEntry_.Style;
    styleEntry_ = TStyleEntry{};
}

int RtfDocumentState::InternFontName(const std::string& name) {
    const auto [entry, added] = fontNameIds_.try_emplace(name, static_cast<int>(fontNames_.size()));
    if (added) fontNames_.push_back(name);
    return entry->second;
}

// A property of a paragraph style, from the style itself or else from the styles it is based
// on; -1 when none of them sets it.
std::int32_t RtfDocumentState::StyleProperty(std::int32_t style,
                                             std::int32_t TStyle::*property) const {
    const auto find = [this](std::int32_t number) -> const TStyle* {
        const auto found = styles_.find(number);
        return found != styles_.end() ? &found->second : nullptr;
    };
    const auto valueOf = [property](const TStyle& entry) -> std::optional<std::int32_t> {
        if (entry.*property >= 0) return entry.*property;
        return std::nullopt;
    };
    return FindInStyleChain(style, find, valueOf).value_or(-1);
}

std::int32_t RtfDocumentState::ParagraphAlignment() const {
    const TGroup& group = groups_.back();
    if (group.Alignment >= 0) return group.Alignment;
    return std::max<std::int32_t>(alLeft, StyleProperty(group.Style, &TStyle::Alignment));
}

std::vector<TParagraph> RtfDocumentState::Finish() {
    if (assembler_.HasText() || assembler_.Count() == 0) EndParagraph();
    return assembler_.TakeParagraphs();
}

}  // namespace cardinex
