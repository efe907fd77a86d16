#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "source/assembly/paragraph_assembler.h"
#include "source/encodings/byte_decoder.h"
#include "source/encodings/code_page_table.h"
#include "source/paragraph_source.h"
#include "source/rtf/rtf_table_state.h"
#include "source/rtf/rtf_tokenizer.h"

namespace cardinex {

// What the tokens of a Rich Text document mean: the group stack with the character and
// paragraph properties of each group, the destinations whose text is left out of the main
// text, the font table, the style sheet and the code pages. Text of the main text goes to a
// ParagraphAssembler, the tables it stands in to an RtfTableState. Groups live on an explicit
// stack, so nesting costs no call stack; past kMaxGroupDepth levels the reading stops with a
// FileError.
class RtfDocumentState {
public:
    static constexpr std::size_t kMaxGroupDepth = 10000;

    // The path only names the file in errors.
    explicit RtfDocumentState(const std::string& path);

    void Handle(const RtfToken& token);

    // How many bytes of the input are still to come, or more: they bound the text still to
    // come, for which a paragraph already long gets its buffer at once.
    void SetInputLeft(std::size_t bytes);

    // True once the document's outermost group has closed.
    bool Ended() const { return ended_; }

    // The paragraphs read, with their tables; a last paragraph without a paragraph mark counts
    // too.
    ParagraphList Finish();

private:
    enum class GroupDestination : std::uint8_t {
        dsText,  // main text
        dsSkip,  // left out
        dsFontTable,
        dsStyleSheet,
        dsObject,       // left out, except its \result
        dsUnicodePair,  // \upr: left out, except its \ud
    };

    struct GroupState {
        GroupDestination Destination = GroupDestination::dsText;
        bool Hidden = false;
        std::int8_t Alignment = -1;  // -1: the paragraph style's
        // The table properties share a byte, so that a group, copied at each "{", stays small.
        bool InTable : 1 = false;                // \intbl
        bool NestedTableProperties : 1 = false;  // in {\*\nesttableprops}
        std::uint8_t TableLevel : 6 = 1;         // \itapN, at most RtfTableState::kMaxDepth
        std::int32_t Font = -1;                  // -1: the paragraph style's, else the default font
        std::int32_t Style = 0;
        std::int32_t UnicodeSkip = 1;
    };

    struct FontInfo {
        int NameId = 0;
        const CodePageTable* Table = nullptr;  // nullptr: the document's code page
    };

    struct StyleInfo {
        std::int32_t Font = -1;
        std::int32_t Alignment = -1;
        std::int32_t BasedOn = -1;
    };

    struct FontEntry {
        bool Open = false;
        std::int32_t Number = 0;
        int Charset = 1;
        int CodePage = 0;
        std::string NameBytes;
    };

    struct StyleEntry {
        bool Open = false;
        bool Paragraph = true;
        std::int32_t Number = 0;
        StyleInfo Style;
    };

    void OpenGroup();
    void CloseGroup();
    void HandleControlWord(const RtfToken& token);
    void EnterDestination(RtfWord word);
    void HandleFontTableWord(const RtfToken& token);
    void HandleStyleSheetWord(const RtfToken& token);
    void HandleTextWord(const RtfToken& token);
    void HandleText(std::string_view bytes);
    void HandleTableByte(unsigned char byte);

    void AddCodePoint(char32_t codePoint);
    void AddUnicode(std::int32_t value);
    void FlushHighSurrogate();
    // Ends the paragraph with the given mark: \par, \cell, \row and the like.
    void EndParagraph(RtfWord mark);
    void RefreshFormat();

    void FinishFontEntry();
    void FinishStyleEntry();
    int InternFontName(const std::string& name);
    std::int32_t StyleProperty(std::int32_t style, std::int32_t StyleInfo::*property) const;
    std::int32_t ParagraphAlignment() const;
    // How many tables deep the paragraph is: 0 outside tables. Inline, so that handling a word
    // of the main text keeps to a leaf function that needs no stack frame.
    std::int32_t TableDepth() const {
        const GroupState& group = groups_.back();
        return group.InTable ? std::max<std::int32_t>(group.TableLevel, 1) : 0;
    }

    GroupState& Top() { return groups_.back(); }

    std::string path_;
    std::vector<GroupState> groups_;
    bool ended_ = false;
    bool groupJustOpened_ = false;   // no token has followed the last "{" yet
    bool ignorablePending_ = false;  // a \* waits for its destination word
    std::int32_t skipBytes_ = 0;     // fallback bytes still to skip after \uN
    char16_t highSurrogate_ = 0;

    std::int32_t defaultFont_ = 0;
    const CodePageTable* documentTable_;
    std::unordered_map<std::int32_t, FontInfo> fonts_;
    std::unordered_map<std::int32_t, StyleInfo> styles_;
    std::vector<std::string> fontNames_;
    std::unordered_map<std::string, int> fontNameIds_;
    FontEntry fontEntry_;
    StyleEntry styleEntry_;

    bool formatDirty_ = true;
    int fontId_ = 0;
    ByteDecoder decoder_;

    ParagraphAssembler assembler_{fontNames_};
    RtfTableState tables_{assembler_.Tables()};
};

}  // namespace cardinex
