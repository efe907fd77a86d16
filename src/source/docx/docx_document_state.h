#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "source/assembly/paragraph_assembler.h"
#include "source/docx/docx_elements.h"
#include "source/docx/docx_properties.h"
#include "source/docx/docx_styles.h"
#include "source/docx/docx_tables.h"
#include "source/docx/docx_xml_parser.h"
#include "source/paragraph_source.h"

namespace cardinex {

// What the elements of a WordprocessingML main part mean: paragraphs, runs and their text,
// fields, alternate content, tables, and the content left out of the main text. Text goes to a
// ParagraphAssembler in the font of its character's slot. Elements live on an explicit stack,
// so nesting costs no call stack; past kMaxDepth levels the reading stops with a FileError.
class DocxDocumentState : public XmlPartHandler {
public:
    static constexpr std::size_t kMaxDepth = 10000;

    // The styles must outlive the state; the path and part only name them in errors. A part
    // that makes more than mostParagraphs paragraphs, or more tables and cells together, raises
    // a FileError.
    DocxDocumentState(const DocxStyles& styles, const std::string& path, const std::string& part,
                      std::size_t mostParagraphs = kMostParagraphs);

    // The most paragraphs a part may make, however large its package: a few times the largest
    // codes, and little memory.
    static constexpr std::size_t kMostParagraphs = 10'000'000;

    void StartElement(XmlNamespace ns, std::string_view name,
                      const XmlAttributes& attributes) override;
    void EndElement() override;
    void Text(std::string_view text) override;

    std::vector<SourceParagraph> Finish() { return assembler_.TakeParagraphs(); }
    // The tables that the paragraphs' places name, once Finish has given the paragraphs.
    std::vector<TableShape> TakeTables() { return assembler_.TakeTables(); }

private:
    // What the children of an element are.
    enum class FrameContext : std::uint8_t {
        cxContent,              // the main text's structure
        cxParagraphProperties,  // w:pPr of a paragraph
        cxMarkProperties,       // w:rPr of a paragraph mark
        cxRunProperties,        // w:rPr of a run
        cxText,                 // w:t or w:delText of a run: its characters are text
        cxIgnored,              // read no further
    };

    struct Frame {
        DocxElement Element;
        FrameContext Context;
        bool ChoiceTaken = false;  // mc:AlternateContent: one of its branches is read
    };

    // The fonts of the current run by slot, as ids into fontNames_, and whether it shows.
    struct RunFormatting {
        std::array<int, kFontSlotCount> Fonts{};
        bool Uniform = true;  // one font in every slot
        bool Hidden = false;
    };

    // What a paragraph's style gives it: the formatting of a run without properties of its
    // own, and the alignment unless the paragraph sets one.
    struct StyleFormatting {
        RunFormatting Runs;
        std::int32_t Alignment = alLeft;
    };

    void StartContent(DocxElement element, const XmlAttributes& attributes);
    void Push(DocxElement element, FrameContext context);
    bool ParentIsRun() const { return frames_.back().Element == DocxElement::deRun; }

    void HandleFieldChar(std::string_view type);
    void HandleSymbol(const XmlAttributes& attributes);
    bool ChoiceUnderstood(const XmlAttributes& attributes) const;

    bool Visible() { return openInstructions_ == 0 && !RunFormat().Hidden; }
    void AddCharacter(char32_t character);
    void AddText(std::string_view text);
    void AddElementText(std::string_view text);
    void EndParagraph();
    void CountParagraph();
    void CountTablePart();
    void EndRow();

    const RunFormatting& RunFormat();
    const RunFormatting& ParagraphFormat() { return StyleFormat().Runs; }
    const StyleFormatting& StyleFormat();
    StyleFormatting FormatOfStyle();
    const std::string& ParagraphStyle() const;
    int SlotFont(const RunProperties& direct, const std::string& characterStyle, FontSlot slot);
    int MarkFont(const RunProperties& mark);
    int InternFont(std::string_view name);

    const DocxStyles& styles_;
    std::string path_;
    std::string part_;

    std::vector<Frame> frames_;
    std::size_t skipDepth_ = 0;  // levels inside content that is left out

    // The text element being read: whether its white space counts, whether its first
    // character other than white space has come, and the white space held back at its end.
    bool preserveSpace_ = false;
    bool textStarted_ = false;
    std::string heldSpace_;

    ParagraphProperties paragraph_;
    RunProperties mark_;
    RunProperties run_;
    // The formatting of each paragraph style of the style sheet (nullptr: a paragraph that
    // names none, or one the sheet lacks), worked out once per document; that of the current
    // paragraph, or nullptr until needed.
    std::unordered_map<const DocxStyle*, StyleFormatting> styleFormats_;
    const StyleFormatting* styleFormat_ = nullptr;
    bool runFormatValid_ = false;
    RunFormatting runFormat_;

    // Open fields, innermost last: true once past its separator, in its result.
    std::vector<bool> fields_;
    std::size_t openInstructions_ = 0;

    std::vector<std::string> fontNames_;
    std::unordered_map<std::string, int> fontIds_;
    ParagraphAssembler assembler_{fontNames_};
    DocxTables tables_{assembler_.Tables()};
    std::size_t tableParts_ = 0;  // tables and cells met
    std::size_t mostParagraphs_;
};

}  // namespace cardinex
