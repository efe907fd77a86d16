#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/table_shape.h"

namespace cardinex {

// Paragraph alignment as the office suite's object model numbers it (6 is not used).
enum ParagraphAlignment : std::int32_t {
    alLeft = 0,
    alCenter = 1,
    alRight = 2,
    alJustify = 3,
    alDistribute = 4,
    alJustifyMedium = 5,  // Arabic kashida justification, medium, high and low
    alJustifyHigh = 7,
    alJustifyLow = 8,
    alThaiJustify = 9,
};

// One paragraph as the office suite's object model gives it: its text without the paragraph
// mark (a manual line break is U+000B, a tab U+0009, a no-break space U+00A0), the name of the
// font shared by all its characters ("" when they mix fonts) and its alignment; and, beside
// what the object model gives, the table cell it sits in, if any.
struct SourceParagraph {
    SourceParagraph() = default;
    SourceParagraph(std::string text, std::string fontName, std::int32_t alignment,
                    TablePlace place = {})
        : Text(std::move(text)),
          FontName(std::move(fontName)),
          Alignment(alignment),
          Place(place) {}

    std::string Text;
    std::string FontName;
    std::int32_t Alignment = alLeft;
    TablePlace Place;

    bool operator==(const SourceParagraph&) const = default;
};

// An open source document, read paragraph by paragraph. Paragraphs are numbered from 1; every
// read of a paragraph gives the same answer. Close() ends the reading; the source never
// changes the file it was opened from.
class ParagraphSource {
public:
    virtual ~ParagraphSource() = default;

    virtual std::int32_t Count() = 0;

    // Paragraph 1 to Count(); another index raises an Error. The reference stays valid until
    // the next call on the source.
    virtual const SourceParagraph& Paragraph(std::int32_t index) = 0;

    // What the reader noticed about the document without refusing it, one sentence each
    // without the file's name ("the file ends inside a group ..."); none for a sound document.
    virtual std::vector<std::string> Warnings() const { return {}; }

    // The document's tables, which the paragraphs' places index; none for a source that keeps
    // no table structure.
    virtual const std::vector<TableShape>& Tables() const {
        static const std::vector<TableShape> kNone;
        return kNone;
    }

    // Says that no paragraph before `index` will be read again, so that a source may free
    // them; reading one of them afterwards may raise an Error.
    virtual void ForgetBefore(std::int32_t /*index*/) {}

    // Paragraph `index` for the caller to keep, every paragraph up to it then forgotten as by
    // ForgetBefore(index + 1). A source may hand over the text it holds instead of a copy.
    virtual SourceParagraph TakeParagraph(std::int32_t index) {
        SourceParagraph paragraph = Paragraph(index);
        ForgetBefore(index + 1);
        return paragraph;
    }

    virtual void Close() {}
};

// Opens source documents: what starts before a conversion and ends after it.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;

    // Opens the document at the path read-only; a file that cannot be read as a document
    // raises an Error naming the file and the problem.
    virtual std::unique_ptr<ParagraphSource> Open(const std::string& path) = 0;
};

}  // namespace cardinex
