/*
 * Turns the piece table's text into paragraphs. Read finds each paragraph mark first and derives
 * the paragraph's style, alignment and table marks from it. It then walks the characters up to
 * that mark, working out each character run's fonts, visibility and Word 6 code page, and appends
 * text per font id to a ParagraphAssembler. The field stack, the count of fields in their
 * instructions and a pending high surrogate carry across runs and pieces; the surrogate is cleared
 * at each paragraph end. Table marks go to DocTableState before and after each paragraph ends.
 */
#include "source/doc/doc_document_state.h"

#include <algorithm>
#include <unordered_map>

#include "core/office_characters.h"
#include "core/text.h"
#include "source/doc/doc_bytes.h"
#include "source/doc/doc_character_tables.h"
#include "source/encodings/charset_code_page.h"

namespace cardinex {
namespace {

// Marks below U+0020 in the text; all of them except the paragraph marks go through HandleControl.
constexpr char16_t kParagraphMark = 0x0D;
constexpr char16_t kCellMark = 0x07;
constexpr char16_t kSectionMark = 0x0C;
constexpr char16_t kFieldBegin = 0x13;
constexpr char16_t kFieldSeparator = 0x14;
constexpr char16_t kFieldEnd = 0x15;
constexpr char16_t kNonBreakingHyphenMark = 0x1E;
constexpr char16_t kOptionalHyphenMark = 0x1F;

// Special values of the hidden property: 0x80 follows the style, 0x81 inverts it, as the switch in
// RunFormat applies them.
constexpr std::int32_t kHiddenLikeStyle = 0x80;
constexpr std::int32_t kHiddenUnlikeStyle = 0x81;

// The font slot of a character, as the office suite chooses it.
DocFontSlot SlotOf(char32_t character) {
    // Ranges are tested in order, so a character gets the first slot that matches; e.g. U+05D0 is
    // complex.
    if (character < 0x80) return fsAscii;
    if ((character >= 0x0590 && character <= 0x08FF) ||
        (character >= 0xFB1D && character <= 0xFDFF) ||
        (character >= 0xFE70 && character <= 0xFEFF)) {
        return fsComplex;
    }
    // East Asian covers Hangul jamo, the CJK blocks, Hangul syllables, compatibility ideographs,
    // fullwidth forms and every code point from U+20000 up.
    if ((character >= 0x1100 && character <= 0x11FF) ||
        (character >= 0x2E80 && character <= 0xA4CF) ||
        (character >= 0xAC00 && character <= 0xD7AF) ||
        (character >= 0xF900 && character <= 0xFAFF) ||
        (character >= 0xFF00 && character <= 0xFFEF) || character >= 0x20000) {
        return fsEastAsian;
    }
    return fsOther;
}

// The object model's alignment for a jc value; values it does not know are left alignment.
std::int32_t AlignmentOf(std::int32_t jc) {
    // jc 6, negative values and values above 9 all become left.
    if ((jc >= 0 && jc <= 5) || (jc >= 7 && jc <= 9)) return jc;
    return alLeft;
}

// Returns the first set value, so the order of the caller's list is the order of precedence;
// kDocUnset when none is set.
std::int32_t FirstSet(std::initializer_list<std::int32_t> values) {
    for (const std::int32_t value : values) {
        if (value != kDocUnset) return value;
    }
    return kDocUnset;
}

// Applies a piece's property modifier: one sprm held in the Prm itself, or a property group of
// the piece table that it names.
template <typename Properties>
void ApplyPrm(const DocStructures& document, std::uint16_t prm, Properties& properties) {
    if (prm == 0) return;
    // Low bit set: the rest of the Prm indexes the piece table's property groups, e.g. prm 7 gives
    // group 3; an index past the groups is ignored.
    if (prm & 1) {
        const std::size_t group = prm >> 1;
        if (group < document.Pieces.PropertyGroups.size()) {
            properties.Apply(document.Pieces.PropertyGroups[group], document.Fib.Word6);
        }
        return;
    }
    // Otherwise the single sprm is built from the Prm, with this local buffer passed for its
    // operand; the buffer stays in scope through Apply.
    char operand[1];
    properties.Apply(DocSprmOfPrm(prm, operand));
}

}  // namespace

DocDocumentState::DocDocumentState(const DocStructures& document) : document_(document) {
    // Text ends where the last piece ends; with no pieces it is 0 and Read finds nothing to walk.
    textEnd_ = document.Pieces.Pieces.empty() ? 0 : document.Pieces.Pieces.back().End;
    std::unordered_map<std::string, int> ids;
    // Gives each distinct font name one id in first-seen order, so fonts with the same name share
    // it; e.g. "Arial", "Times", "Arial" get 0, 1, 0.
    const auto intern = [&](const std::string& name) {
        const auto [entry, added] = ids.emplace(name, static_cast<int>(fontNames_.size()));
        if (added) fontNames_.push_back(name);
        return entry->second;
    };
    for (const DocFont& font : document.Fonts) fontIdOfFtc_.push_back(intern(font.Name));
    // The empty name is interned last as the id for ftc values outside the font table; a font
    // whose name is empty shares that id.
    noFontId_ = intern("");
}

int DocDocumentState::FontId(std::int32_t ftc) const {
    return ftc >= 0 && static_cast<std::size_t>(ftc) < fontIdOfFtc_.size()
               ? fontIdOfFtc_[static_cast<std::size_t>(ftc)]
               : noFontId_;
}

std::uint32_t DocDocumentState::OffsetOf(const DocPiece& piece, std::uint32_t cp) const {
    // e.g. a 16-bit piece starting at cp 10 with offset 1000 puts cp 13 at offset 1006.
    return piece.Offset + (cp - piece.Start) * (piece.EightBit ? 1 : 2);
}

char16_t DocDocumentState::CharacterAt(const TextPosition& position) const {
    const DocPiece& piece = document_.Pieces.Pieces[position.Piece];
    const char* bytes = document_.WordDocument.data() + OffsetOf(piece, position.Cp);
    return piece.EightBit ? static_cast<unsigned char>(bytes[0]) : DocUnitAt(bytes, 0);
}

bool DocDocumentState::IsParagraphMark(char16_t character, std::uint32_t cp) const {
    // A section mark counts only at positions listed in SectionEnds; anywhere else 0x0C stays a
    // control character of the text.
    if (character == kParagraphMark || character == kCellMark) return true;
    return character == kSectionMark &&
           std::binary_search(document_.SectionEnds.begin(), document_.SectionEnds.end(), cp);
}

// Moves the position to the next paragraph mark; false, at the end of the text, when there
// is none.
bool DocDocumentState::FindMark(TextPosition& position) const {
    const std::vector<DocPiece>& pieces = document_.Pieces.Pieces;
    for (; position.Piece < pieces.size(); ++position.Piece) {
        const DocPiece& piece = pieces[position.Piece];
        // Once the walk reaches a later piece, cp lies before that piece's start and is raised to
        // it, so every piece after the first is scanned from its start.
        position.Cp = std::max(position.Cp, piece.Start);
        const std::size_t count = piece.End - position.Cp;
        const std::size_t first = position.Cp - piece.Start;
        const char* bytes = document_.WordDocument.data() + piece.Offset;
        for (std::size_t index = first; index < first + count; ++index) {
            const char16_t character =
                piece.EightBit ? static_cast<unsigned char>(bytes[index]) : DocUnitAt(bytes, index);
            // The cheap comparison comes first, so most characters skip the binary search over
            // SectionEnds.
            if (character <= kParagraphMark &&
                IsParagraphMark(character, piece.Start + static_cast<std::uint32_t>(index))) {
                position.Cp = piece.Start + static_cast<std::uint32_t>(index);
                return true;
            }
        }
    }
    // With no mark left, the position ends at the text end.
    position.Cp = textEnd_;
    return false;
}

DocDocumentState::ParagraphFormatting DocDocumentState::ParagraphFormatAt(
    const TextPosition& mark) const {
    const DocPiece& piece = document_.Pieces.Pieces[mark.Piece];
    DocParagraphProperties properties;
    std::int32_t style = 0;
    // Paragraph properties belong to the mark, so they are looked up at the mark's stream offset.
    const DocPropertyRun* run = document_.ParagraphRuns.Find(OffsetOf(piece, mark.Cp));
    if (run != nullptr) {
        style = run->Style;
        properties.Apply(run->Sprms, document_.Fib.Word6);
    }
    // The piece's Prm is applied after the disk page run, so it overrides it.
    ApplyPrm(document_, piece.Prm, properties);
    // A style set by an sprm replaces the run's style.
    if (properties.Style != kDocUnset) style = properties.Style;
    const DocStyle& styleFormat = document_.Styles.Style(style);
    ParagraphFormatting format;
    format.Style = style;
    format.Alignment =
        AlignmentOf(FirstSet({properties.Justification, styleFormat.Justification, alLeft}));

    DocTableMarks& table = format.Table;
    // Table depth comes from the direct properties over the style's in-table and depth values;
    // depth 0 means the paragraph is not in a table and gets no cell or row marks.
    table.Depth = properties.TableDepthOver(styleFormat.InTable, styleFormat.TableDepth);
    if (table.Depth == 0) return format;
    const char16_t character = CharacterAt(mark);
    // The fallback mark from Read is the last character, which need not be a mark.
    if (!IsParagraphMark(character, mark.Cp)) return format;  // text after the last mark
    // At depth 1, a cell mark ends the cell unless the row-end property is set; deeper levels use
    // the inner cell and inner row properties instead.
    table.EndsRow = table.Depth == 1 ? properties.RowEnd : properties.InnerRowEnd;
    table.EndsCell =
        !table.EndsRow && (table.Depth == 1 ? character == kCellMark : properties.InnerCellEnd);
    if (table.EndsRow) {
        // Row properties at a row end come from the same run sprms and Prm, in the same order.
        if (run != nullptr) format.Row.Apply(run->Sprms, document_.Fib.Word6);
        ApplyPrm(document_, piece.Prm, format.Row);
    }
    return format;
}

DocDocumentState::RunFormatting DocDocumentState::RunFormat(const DocPropertyRun* run,
                                                            const DocPiece& piece,
                                                            std::int32_t paragraphStyle) const {
    const bool word6 = document_.Fib.Word6;
    DocCharacterProperties direct;
    // Direct formatting is the disk page run, then the piece's Prm over it.
    if (run != nullptr) direct.Apply(run->Sprms, word6);
    ApplyPrm(document_, piece.Prm, direct);
    const DocCharacterProperties& paragraph = document_.Styles.Style(paragraphStyle).Character;
    // With no character style, an all-unset set makes every lookup fall through to the paragraph
    // style.
    static const DocCharacterProperties kNoStyle;
    const DocCharacterProperties& character =
        direct.Style == kDocUnset ? kNoStyle : document_.Styles.Style(direct.Style).Character;

    RunFormatting format;
    std::array<std::int32_t, fsCount> ftcs{};
    for (std::size_t slot = 0; slot < fsCount; ++slot) {
        // Per slot: direct font, then character style, paragraph style, then the style sheet's
        // default.
        ftcs[slot] = FirstSet({direct.Fonts[slot], character.Fonts[slot], paragraph.Fonts[slot],
                               document_.Styles.DefaultFonts()[slot]});
        format.Fonts[slot] = FontId(ftcs[slot]);
    }
    // When all slots share one font, AppendCharacter need not find each character's slot.
    format.SameFont = std::all_of(format.Fonts.begin(), format.Fonts.end(),
                                  [&](int id) { return id == format.Fonts[0]; });

    // The style's value comes from the character style, then the paragraph style, else 0; 1 or
    // 0x81 means hidden.
    const std::int32_t styleHidden = FirstSet({character.Hidden, paragraph.Hidden, 0});
    const bool hiddenByStyle = styleHidden == 1 || styleHidden == kHiddenUnlikeStyle;
    switch (direct.Hidden) {
        case kDocUnset:
        case kHiddenLikeStyle:
            format.Hidden = hiddenByStyle;
            break;
        case kHiddenUnlikeStyle:
            format.Hidden = !hiddenByStyle;
            break;
        // Other direct values use their low bit, e.g. 2 shows the text and 3 hides it.
        default:
            format.Hidden = (direct.Hidden & 1) != 0;
            break;
    }

    if (direct.SymbolFont != kDocUnset) {
        format.SymbolFont = FontId(direct.SymbolFont);
        // Symbol characters below 0x100 move to U+F0xx, e.g. 0x41 becomes U+F041; larger values
        // stay as they are.
        format.Symbol = direct.SymbolCharacter < 0x100 ? 0xF000 + direct.SymbolCharacter
                                                       : direct.SymbolCharacter;
    }

    if (word6) {
        // Word 6 text is in the code page of the font's character set; a font of the ANSI or
        // the default set leaves it to the language of the run, then of the document.
        const std::int32_t ftc = ftcs[fsOther];
        // The charset comes from the font of the other slot; an ftc outside the font table counts
        // as charset 1.
        const int charset = ftc >= 0 && static_cast<std::size_t>(ftc) < document_.Fonts.size()
                                ? document_.Fonts[static_cast<std::size_t>(ftc)].Charset
                                : 1;
        int codePage = charset > 1 ? CodePageOfCharset(charset) : 0;
        if (codePage == 0) {
            // Language precedence runs from the run, through the character and paragraph styles,
            // to the document; e.g. 0x0419 gives code page 1251.
            const std::int32_t language = FirstSet(
                {direct.Language, character.Language, paragraph.Language, document_.Fib.Language});
            codePage = CodePageOfLanguage(static_cast<std::uint16_t>(language));
        }
        // When neither the charset nor the language gives a code page, 1252 is used.
        format.Table = &CodePageTable::ForCodePage(codePage == 0 ? 1252 : codePage);
    }
    return format;
}

void DocDocumentState::AppendCodePoint(char32_t character, int fontId) {
    std::string& out = assembler_.TextInFont(fontId);
    // ASCII goes in as one byte; anything else as its UTF-8 bytes.
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else {
        AppendUtf8(out, character);
    }
}

void DocDocumentState::AppendCharacter(char32_t character, const RunFormatting& format) {
    // In a symbol run, every character is replaced by the one symbol in the symbol font.
    if (format.SymbolFont >= 0) {
        AppendCodePoint(format.Symbol, format.SymbolFont);
        return;
    }
    AppendCodePoint(character, format.SameFont ? format.Fonts[0] : format.Fonts[SlotOf(character)]);
}

// Handles a character below U+0020; true when it was one that the text keeps.
bool DocDocumentState::HandleControl(char16_t character, const RunFormatting& format) {
    switch (character) {
        case kFieldBegin:
            // Past kMaxFieldDepth, fields are only counted, so their separators and ends still
            // balance without the stack growing.
            if (fields_.size() < kMaxFieldDepth) {
                fields_.push_back(false);
                ++fieldInstructions_;
            } else {
                ++fieldsPastLimit_;
            }
            return false;
        case kFieldSeparator:
            // A separator counts only for the innermost tracked field and only once; while
            // untracked fields are open, it belongs to them.
            if (fieldsPastLimit_ == 0 && !fields_.empty() && !fields_.back()) {
                fields_.back() = true;
                --fieldInstructions_;
            }
            return false;
        case kFieldEnd:
            // Untracked fields are the innermost, so an end closes them first.
            if (fieldsPastLimit_ > 0) {
                --fieldsPastLimit_;
            } else if (!fields_.empty()) {
                // A field that ends without a separator was still in its instructions.
                if (!fields_.back()) --fieldInstructions_;
                fields_.pop_back();
            }
            return false;
        default:
            break;
    }
    // Field marks above are handled even in hidden text, so nesting stays balanced; other controls
    // are dropped when hidden or inside instructions.
    if (format.Hidden || fieldInstructions_ > 0) return false;
    switch (character) {
        case kTab:
        case kLineBreak:
        case kPageBreak:
            // Tabs, line breaks and page breaks go into the font of the ASCII slot.
            AppendCodePoint(character, format.Fonts[fsAscii]);
            return true;
        case kNonBreakingHyphenMark:
            AppendCharacter(kNonBreakingHyphen, format);
            return true;
        case kOptionalHyphenMark:
            AppendCharacter(kSoftHyphen, format);
            return true;
        default:
            return false;  // pictures, drawn objects, note and comment marks
    }
}

void DocDocumentState::AppendCharacters(const DocPiece& piece, std::uint32_t cp,
                                        std::uint32_t count, const RunFormatting& format) {
    const char* bytes = document_.WordDocument.data() + OffsetOf(piece, cp);
    const bool visible = !format.Hidden;
    if (piece.EightBit) {
        for (std::uint32_t index = 0; index < count; ++index) {
            const auto byte = static_cast<unsigned char>(bytes[index]);
            if (byte < 0x20) {
                HandleControl(byte, format);
            } else if (visible && fieldInstructions_ == 0) {
                // Word 6 text, which has a code page table, is decoded through it unless a symbol
                // font applies; bytes below 0x80 go to the ASCII slot's font and the rest to the
                // other slot's.
                if (format.Table != nullptr && format.SymbolFont < 0) {
                    const int fontId = format.Fonts[byte < 0x80 ? fsAscii : fsOther];
                    format.Table->AppendSingle(assembler_.TextInFont(fontId), byte);
                } else {
                    // Otherwise the fixed Word 97 table gives the character.
                    AppendCharacter(DocEightBitCharacter(byte), format);
                }
            }
        }
        return;
    }
    for (std::uint32_t index = 0; index < count; ++index) {
        const char16_t unit = DocUnitAt(bytes, index);
        if (unit < 0x20) {
            HandleControl(unit, format);
            continue;
        }
        if (!visible || fieldInstructions_ > 0) continue;
        // A high surrogate waits for its low half, even across runs and pieces; a second high
        // surrogate replaces it.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            highSurrogate_ = unit;
            continue;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_ != 0) {
            // e.g. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            AppendCharacter(0x10000 + ((char32_t{highSurrogate_} - 0xD800) << 10) + (unit - 0xDC00),
                            format);
            highSurrogate_ = 0;
            continue;
        }
        // Any other unit drops a pending high surrogate; a lone low surrogate is appended as it
        // is.
        highSurrogate_ = 0;
        AppendCharacter(unit, format);
    }
}

void DocDocumentState::WalkText(TextPosition from, std::uint32_t to,
                                const ParagraphFormatting& paragraph) {
    const std::vector<DocPiece>& pieces = document_.Pieces.Pieces;
    const DocPropertyRun* lastRun = nullptr;
    std::size_t lastPiece = pieces.size();
    RunFormatting format;
    for (std::size_t index = from.Piece; index < pieces.size() && from.Cp < to; ++index) {
        const DocPiece& piece = pieces[index];
        const std::uint32_t width = piece.EightBit ? 1 : 2;
        // The start cp is raised to the start of each later piece.
        std::uint32_t cp = std::max(from.Cp, piece.Start);
        const std::uint32_t end = std::min(to, piece.End);
        while (cp < end) {
            const std::uint32_t offset = OffsetOf(piece, cp);
            const DocPropertyRunSpan span = document_.CharacterRuns.FindSpan(offset);
            // Characters left in the run are the bytes up to the span end divided by the width,
            // rounded up; e.g. offset 1000, end 1005, width 2 gives 3.
            const std::uint32_t runChars =
                span.End > offset ? (span.End - offset + width - 1) / width : end - cp;
            // At least one character is taken each time, so the loop always moves forward.
            const std::uint32_t count = std::min(end - cp, std::max<std::uint32_t>(runChars, 1));
            // Formatting is recomputed only when the run or the piece changes, since each piece
            // has its own Prm; text with no run is recomputed every time.
            if (span.Run != lastRun || index != lastPiece || span.Run == nullptr) {
                format = RunFormat(span.Run, piece, paragraph.Style);
                lastRun = span.Run;
                lastPiece = index;
            }
            AppendCharacters(piece, cp, count, format);
            cp += count;
        }
        from.Cp = end;
    }
}

void DocDocumentState::EndParagraph(const TextPosition& mark,
                                    const ParagraphFormatting& paragraph) {
    // A pending high surrogate never carries into the next paragraph.
    highSurrogate_ = 0;
    int markFont = noFontId_;
    // The mark's own font is the ASCII font of its character run; an out-of-range mark piece
    // leaves the no-font id.
    if (mark.Piece < document_.Pieces.Pieces.size()) {
        const DocPiece& piece = document_.Pieces.Pieces[mark.Piece];
        const DocPropertyRun* run = document_.CharacterRuns.FindSpan(OffsetOf(piece, mark.Cp)).Run;
        markFont = RunFormat(run, piece, paragraph.Style).Fonts[fsAscii];
    }
    assembler_.EndParagraph(markFont, paragraph.Alignment);
}

ParagraphList DocDocumentState::Read() {
    TextPosition position;
    while (position.Cp < textEnd_) {
        TextPosition mark = position;
        const bool found = FindMark(mark);
        // Text after the last mark takes the properties of its last character.
        if (!found) mark = {document_.Pieces.Pieces.size() - 1, textEnd_ - 1};
        ParagraphFormatting paragraph = ParagraphFormatAt(mark);
        WalkText(position, found ? mark.Cp : textEnd_, paragraph);
        // Trailing text that appended nothing, e.g. because all of it was hidden, makes no
        // paragraph.
        if (!found && !assembler_.HasText()) break;
        // Table marks are handed over before the paragraph ends and again after it, with the row
        // properties moved in the second call.
        tables_.BeforeParagraph(paragraph.Table);
        EndParagraph(mark, paragraph);
        tables_.AfterParagraph(paragraph.Table, std::move(paragraph.Row));
        if (!found) break;
        // Reading resumes just after the mark; if that is the piece's end, FindMark moves on to
        // the next piece.
        position = {mark.Piece, mark.Cp + 1};
    }
    // Closes any tables still open at the end of the text.
    tables_.EndTables();
    return assembler_.TakeList();
}

}  // namespace cardinex
