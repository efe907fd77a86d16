#include "source/rtf/rtf_document_state.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/error.h"
#include "core/text.h"
#include "source/assembly/style_chain.h"

namespace cardinex {
namespace {

// Only \qc, \qr, \qj and \qd map to their own alignment; \ql and any other word give alLeft.
ParagraphAlignment AlignmentOf(RtfWord word) {
    switch (word) {
        case RtfWord::rwQc:
            return alCenter;
        case RtfWord::rwQr:
            return alRight;
        case RtfWord::rwQj:
            return alJustify;
        case RtfWord::rwQd:
            return alDistribute;
        default:
            return alLeft;
    }
}

}  // namespace

// The single base group stands for the state outside every brace. Code page 1252 holds until
// \ansicpg, \mac, \pc or \pca replaces it. Interning "" first gives the empty name id 0, the id
// that fontId_ and FontInfo::NameId start with.
RtfDocumentState::RtfDocumentState(const std::string& path)
    : path_(path), documentTable_(&CodePageTable::ForCodePage(1252)) {
    groups_.emplace_back();
    InternFontName("");
}

void RtfDocumentState::Handle(const RtfToken& token) {
    switch (token.Kind) {
        case RtfTokenKind::tkGroupOpen:
            OpenGroup();
            break;
        case RtfTokenKind::tkGroupClose:
            CloseGroup();
            break;
        case RtfTokenKind::tkControlWord:
            HandleControlWord(token);
            break;
        case RtfTokenKind::tkText:
            ignorablePending_ = false;
            groupJustOpened_ = false;
            HandleText(token.Text);
            break;
        case RtfTokenKind::tkBinary:
            groupJustOpened_ = false;
            if (skipBytes_ > 0) --skipBytes_;
            break;
        case RtfTokenKind::tkEnd:
            break;
    }
}

void RtfDocumentState::OpenGroup() {
    // The check runs before the push, and the base group counts in groups_.size().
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
    // The last font or style in a group may lack its ";", so it is committed here, before the
    // group that holds it is popped.
    if (Top().Destination == GroupDestination::dsFontTable) FinishFontEntry();
    if (Top().Destination == GroupDestination::dsStyleSheet) FinishStyleEntry();
    if (groups_.size() == 2) {
        // The document group ends the document; its properties stay for the last paragraph.
        ended_ = true;
        return;
    }
    groups_.pop_back();
    // The restored parent group may name another font or style, so the format is worked out again
    // before the next text.
    formatDirty_ = true;
}

void RtfDocumentState::HandleControlWord(const RtfToken& token) {
    const RtfControlWord& word = *token.Word;
    // The flag is read and cleared at once, so only the very first control word after "{" counts
    // as first.
    const bool firstInGroup = std::exchange(groupJustOpened_, false);
    if (ignorablePending_) {
        ignorablePending_ = false;
        // An ignorable destination the reader does not know is left out with its group.
        if (word.Kind != RtfWordKind::wkDestination) {
            // A word the reader does not know has kind wkFlag, so after \* it lands here and its
            // whole group is skipped.
            Top().Destination = GroupDestination::dsSkip;
            return;
        }
    }
    if (skipBytes_ > 0 && word.Word != RtfWord::rwIgnorable) {
        --skipBytes_;
        return;
    }
    // A control word between two bytes breaks any double-byte pair that was waiting for its second
    // byte.
    decoder_.DropLeadByte();

    switch (word.Word) {
        case RtfWord::rwIgnorable:
            // Only a \* that stands first in its group marks a destination; the office suite
            // passes over one anywhere else and keeps the group's text.
            ignorablePending_ = firstInGroup;
            return;
        case RtfWord::rwDeff:
            defaultFont_ = token.Param;
            formatDirty_ = true;
            return;
        case RtfWord::rwAnsicpg:
            documentTable_ = &CodePageTable::ForCodePage(token.Param);
            formatDirty_ = true;
            return;
        case RtfWord::rwAnsi:
        case RtfWord::rwMac:
        case RtfWord::rwPc:
        case RtfWord::rwPca: {
            // \ansi gives 1252, \mac 10000, \pc 437 and \pca 850.
            const int codePage = word.Word == RtfWord::rwAnsi  ? 1252
                                 : word.Word == RtfWord::rwMac ? 10000
                                 : word.Word == RtfWord::rwPc  ? 437
                                                               : 850;
            documentTable_ = &CodePageTable::ForCodePage(codePage);
            formatDirty_ = true;
            return;
        }
        case RtfWord::rwUc:
            Top().UnicodeSkip = std::max(0, token.Param);
            return;
        case RtfWord::rwU:
            // Left-out text has fallback bytes to skip as well.
            if (Top().Destination == GroupDestination::dsText) AddUnicode(token.Param);
            skipBytes_ = Top().UnicodeSkip;
            return;
        default:
            break;
    }
    // Destination words are taken in every destination; EnterDestination decides what they become
    // when met outside the main text.
    if (word.Kind == RtfWordKind::wkDestination) {
        EnterDestination(word.Word);
        return;
    }
    switch (Top().Destination) {
        case GroupDestination::dsText:
            HandleTextWord(token);
            break;
        case GroupDestination::dsFontTable:
            HandleFontTableWord(token);
            break;
        case GroupDestination::dsStyleSheet:
            HandleStyleSheetWord(token);
            break;
        default:
            break;
    }
}

void RtfDocumentState::EnterDestination(RtfWord word) {
    GroupDestination& destination = Top().Destination;
    const bool inText = destination == GroupDestination::dsText;
    switch (word) {
        case RtfWord::rwField:
        case RtfWord::rwFldrslt:
            // A field shows its result.
            break;
        case RtfWord::rwNesttableprops:
            // Nested table properties hold the nested rows' definitions and ends.
            Top().NestedTableProperties = true;
            break;
        case RtfWord::rwFonttbl:
            destination = inText ? GroupDestination::dsFontTable : GroupDestination::dsSkip;
            break;
        case RtfWord::rwStylesheet:
            destination = inText ? GroupDestination::dsStyleSheet : GroupDestination::dsSkip;
            break;
        case RtfWord::rwObject:
            destination = inText ? GroupDestination::dsObject : GroupDestination::dsSkip;
            break;
        case RtfWord::rwResult:
            if (destination == GroupDestination::dsObject) destination = GroupDestination::dsText;
            break;
        case RtfWord::rwUpr:
            destination = inText ? GroupDestination::dsUnicodePair : GroupDestination::dsSkip;
            break;
        case RtfWord::rwUd:
            if (destination == GroupDestination::dsUnicodePair)
                destination = GroupDestination::dsText;
            break;
        default:
            destination = GroupDestination::dsSkip;
            break;
    }
}

void RtfDocumentState::HandleFontTableWord(const RtfToken& token) {
    switch (token.Word->Word) {
        case RtfWord::rwF:
            // A new \f commits the previous font even when no ";" ended it. Text bytes join a
            // font's name only after \f opened an entry.
            FinishFontEntry();
            fontEntry_.Open = true;
            fontEntry_.Number = token.Param;
            break;
        case RtfWord::rwFcharset:
            fontEntry_.Charset = token.Param;
            break;
        case RtfWord::rwCpg:
            fontEntry_.CodePage = token.Param;
            break;
        default:
            break;
    }
}

void RtfDocumentState::HandleStyleSheetWord(const RtfToken& token) {
    // Any control word opens an entry, so a style without \s takes number 0.
    styleEntry_.Open = true;
    switch (token.Word->Word) {
        case RtfWord::rwS:
            styleEntry_.Number = token.Param;
            break;
        case RtfWord::rwCs:
        case RtfWord::rwDs:
        case RtfWord::rwTs:
            // Character, section and table styles are read but dropped by FinishStyleEntry.
            styleEntry_.Paragraph = false;
            break;
        case RtfWord::rwF:
            styleEntry_.Style.Font = token.Param;
            break;
        case RtfWord::rwQl:
        case RtfWord::rwQc:
        case RtfWord::rwQr:
        case RtfWord::rwQj:
        case RtfWord::rwQd:
            styleEntry_.Style.Alignment = AlignmentOf(token.Word->Word);
            break;
        case RtfWord::rwSbasedon:
            styleEntry_.Style.BasedOn = token.Param;
            break;
        default:
            break;
    }
}

void RtfDocumentState::HandleTextWord(const RtfToken& token) {
    GroupState& group = Top();
    switch (token.Word->Word) {
        case RtfWord::rwPard:
            // \pard resets paragraph properties only; the font stays until \plain or \f.
            group.Style = 0;
            group.Alignment = -1;
            group.InTable = false;
            group.TableLevel = 1;
            formatDirty_ = true;
            break;
        case RtfWord::rwPlain:
            group.Font = -1;
            group.Hidden = false;
            formatDirty_ = true;
            break;
        case RtfWord::rwF:
            group.Font = token.Param;
            formatDirty_ = true;
            break;
        case RtfWord::rwS:
            // The style may supply the font, hence the dirty format.
            group.Style = token.Param;
            formatDirty_ = true;
            break;
        case RtfWord::rwQl:
        case RtfWord::rwQc:
        case RtfWord::rwQr:
        case RtfWord::rwQj:
        case RtfWord::rwQd:
            // Alignment is read only when the paragraph ends, so the format need not be
            // recomputed.
            group.Alignment = static_cast<std::int8_t>(AlignmentOf(token.Word->Word));
            break;
        case RtfWord::rwV:
            // \v and \v1 hide text; \v0 shows it again.
            group.Hidden = !token.HasParam || token.Param != 0;
            break;
        case RtfWord::rwIntbl:
            group.InTable = true;
            break;
        case RtfWord::rwItap:
            static_assert(RtfTableState::kMaxDepth < 64, "the nesting level has six bits");
            group.TableLevel =
                static_cast<std::uint8_t>(std::clamp(token.Param, 0, RtfTableState::kMaxDepth));
            break;
        case RtfWord::rwTrowd:
        case RtfWord::rwTrhdr:
        case RtfWord::rwClmgf:
        case RtfWord::rwClmrg:
        case RtfWord::rwClvmgf:
        case RtfWord::rwClvmrg:
        case RtfWord::rwCellx:
            tables_.HandleRowWord(token.Word->Word, token.Param, group.NestedTableProperties,
                                  TableDepth());
            break;
        case RtfWord::rwPar:
        case RtfWord::rwSect:
        case RtfWord::rwCell:
        case RtfWord::rwNestcell:
        case RtfWord::rwRow:
        case RtfWord::rwNestrow:
            EndParagraph(token.Word->Word);
            break;
        default:
            // A symbol such as \emdash adds its character; any other word is ignored here.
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
    const GroupState& group = Top();
    switch (group.Destination) {
        case GroupDestination::dsText: {
            if (group.Hidden) return;
            // A high surrogate left waiting is written as U+FFFD before the new text, so the order
            // of characters stays as in the input.
            FlushHighSurrogate();
            RefreshFormat();
            std::string& out = assembler_.TextInFont(fontId_);
            decoder_.AppendRun(out, bytes);
            break;
        }
        case GroupDestination::dsFontTable:
        case GroupDestination::dsStyleSheet:
            for (const char byte : bytes) HandleTableByte(static_cast<unsigned char>(byte));
            break;
        default:
            break;
    }
}

// In the font table a ";" ends a font's name; in the style sheet, a style.
void RtfDocumentState::HandleTableByte(unsigned char byte) {
    if (Top().Destination == GroupDestination::dsFontTable) {
        if (byte == ';') {
            FinishFontEntry();
        } else if (fontEntry_.Open) {
            // Text in the style sheet is ignored except for ";", so style names are not kept.
            fontEntry_.NameBytes += static_cast<char>(byte);
        }
    } else if (byte == ';') {
        FinishStyleEntry();
    }
}

void RtfDocumentState::AddCodePoint(char32_t codePoint) {
    // Hidden text is dropped here for every character added, surrogate pairs included.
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
    // A unit that is not a matching low surrogate first flushes any waiting high one as U+FFFD.
    FlushHighSurrogate();
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        highSurrogate_ = unit;
        return;
    }
    AddCodePoint(unit);
}

void RtfDocumentState::EndParagraph(RtfWord mark) {
    FlushHighSurrogate();
    RefreshFormat();
    // The table state acts both before and after the assembler closes the paragraph, so it sees
    // the cell or row mark around the paragraph it ends.
    tables_.BeforeParagraphEnd(mark, TableDepth());
    assembler_.EndParagraph(fontId_, ParagraphAlignment());
    tables_.AfterParagraphEnd(mark);
}

void RtfDocumentState::RefreshFormat() {
    if (!formatDirty_) return;
    formatDirty_ = false;
    const GroupState& group = Top();
    // The group's own \f wins, then the font of the style chain, then \deff. A number missing from
    // the font table falls back to the \deff entry, and then to name id 0. For example, with no \f
    // and style 2 based on a style with \f3, the font is 3 if the table has it.
    std::int32_t number =
        group.Font >= 0 ? group.Font : StyleProperty(group.Style, &StyleInfo::Font);
    if (number < 0) number = defaultFont_;
    auto font = fonts_.find(number);
    if (font == fonts_.end()) font = fonts_.find(defaultFont_);
    fontId_ = font != fonts_.end() ? font->second.NameId : 0;
    // A font without its own code page decodes with the document's.
    const CodePageTable* table =
        font != fonts_.end() && font->second.Table ? font->second.Table : documentTable_;
    decoder_.SetTable(*table);
}

void RtfDocumentState::FinishFontEntry() {
    if (!fontEntry_.Open) return;
    // \cpg wins over \fcharset. Without \fcharset the charset is 1, and a result of 0 or less
    // leaves the font on the document's code page.
    const int codePage =
        fontEntry_.CodePage > 0 ? fontEntry_.CodePage : CodePageOfCharset(fontEntry_.Charset);
    FontInfo font;
    font.Table = codePage > 0 ? &CodePageTable::ForCodePage(codePage) : nullptr;
    // The name is decoded with its own decoder and the font's code page, so decoder_'s pending
    // state is left alone.
    ByteDecoder decoder;
    decoder.SetTable(font.Table ? *font.Table : *documentTable_);
    std::string name;
    for (const char byte : fontEntry_.NameBytes)
        decoder.Append(name, static_cast<unsigned char>(byte));
    font.NameId = InternFontName(std::string(Trim(name)));
    // A repeated font number replaces the earlier entry.
    fonts_[fontEntry_.Number] = font;
    fontEntry_ = FontEntry{};
    formatDirty_ = true;
}

void RtfDocumentState::FinishStyleEntry() {
    if (!styleEntry_.Open) return;
    // A repeated style number replaces the earlier entry. The entry is reset even when it is
    // dropped.
    if (styleEntry_.Paragraph) styles_[styleEntry_.Number] = styleEntry_.Style;
    styleEntry_ = StyleEntry{};
}

int RtfDocumentState::InternFontName(const std::string& name) {
    // Ids are positions in fontNames_, so a name met again gets the id it got the first time.
    const auto [entry, added] = fontNameIds_.try_emplace(name, static_cast<int>(fontNames_.size()));
    if (added) fontNames_.push_back(name);
    return entry->second;
}

// A property of a paragraph style, from the style itself or else from the styles it is based
// on; -1 when none of them sets it.
std::int32_t RtfDocumentState::StyleProperty(std::int32_t style,
                                             std::int32_t StyleInfo::*property) const {
    const auto find = [this](std::int32_t number) -> const StyleInfo* {
        const auto found = styles_.find(number);
        return found != styles_.end() ? &found->second : nullptr;
    };
    const auto valueOf = [property](const StyleInfo& entry) -> std::optional<std::int32_t> {
        // A negative value means the style leaves the property unset, so the search goes on along
        // BasedOn.
        if (entry.*property >= 0) return entry.*property;
        return std::nullopt;
    };
    return FindInStyleChain(style, find, valueOf).value_or(-1);
}

std::int32_t RtfDocumentState::ParagraphAlignment() const {
    const GroupState& group = groups_.back();
    // The group's own \ql..\qd wins; otherwise the style chain decides, with alLeft as the floor.
    if (group.Alignment >= 0) return group.Alignment;
    return std::max<std::int32_t>(alLeft, StyleProperty(group.Style, &StyleInfo::Alignment));
}

// A byte of the input makes at most three bytes of UTF-8: a character of the Basic
// Multilingual Plane from a raw byte, from \'xx or from a control symbol such as \_. The
// decoder asks for four bytes per byte of a piece before it trims, hence the margin.
void RtfDocumentState::SetInputLeft(std::size_t bytes) {
    // The margin is 64 KiB; with 1 MiB of input left the limit is 3 × 1048576 + 65536 = 3211264
    // bytes.
    constexpr std::size_t kDecoderMargin = std::size_t{64} << 10;
    assembler_.SetMostTextLeft(3 * bytes + kDecoderMargin);
}

ParagraphList RtfDocumentState::Finish() {
    // A document without any paragraph mark, even an empty one, still yields one paragraph.
    // Trailing text without \par is ended as if \par followed it.
    if (assembler_.HasText() || assembler_.Count() == 0) EndParagraph(RtfWord::rwPar);
    return assembler_.TakeList();
}

}  // namespace cardinex
