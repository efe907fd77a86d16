#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/table_shape.h"

namespace cardinex {

// The kinds of structural unit of a law. The order of the values is fixed and is not a ranking:
// which unit contains which follows from the order in which the kinds occur in a document.
enum TKindLawItem : std::uint8_t {
    kliNone = 0,       // no unit: the title page
    kliPart = 1,       // "Часть"
    kliHead = 2,       // "Глава", a chapter
    kliPart1 = 3,      // "Раздел", a section
    kliParagraph = 4,  // "§"
    kliChapter = 5,    // "Статья", an article
    // The units of by-laws, which only the current profile finds; their heading lines carry no
    // word of their own (HeadingLine).
    kliText = 6,      // the act's own text before its first heading: preamble, points
    kliApproved = 7,  // a document the act approves: "УТВЕРЖДЕНЫ ... ПРАВИЛА ..."
    kliAppendix = 8,  // "Приложение N 2"
    kliRomanSection = 9,  // a by-law's section "I. Общие положения"
};

inline constexpr int kClassicKindCount = 6;  // kliNone to kliChapter
inline constexpr int kKindCount = 10;

// The word of each classic kind, indexed by TKindLawItem: the heading test looks for it at the
// start of a paragraph, and it begins the unit's heading line.
inline constexpr std::array<std::string_view, kClassicKindCount> LevelNames = {
    "none", "Часть", "Глава", "Раздел", "§", "Статья"};

// A line of a content item that came from a table cell, and that cell.
struct LinePlace {
    std::int32_t Line = 0;  // into the item's Lines
    TablePlace Place;

    bool operator==(const LinePlace&) const = default;
};

// One entry of the content list: the title page or one structural unit with its body.
struct TContentItem {
    std::int32_t Level = 0;  // nesting depth from 0
    TKindLawItem Kind = kliNone;
    std::string Number;              // as written in the heading, without one trailing "."
    std::string Caption;             // heading text after the number; continuation lines appended
    std::string RevisionNote;        // amendment notes of the heading, joined by blanks
    std::vector<std::string> Lines;  // body paragraphs in document order
    // The cells of the lines that came whole from a table cell, in the order of the lines; none
    // in a document without tables. A line the recognition made of other text has no cell.
    std::vector<LinePlace> Places;
    // Which lines are revision notes, marked once (MarkRevisionNoteLines) by the first of the
    // writers that set them apart, for all of them; lines past its end are not marked.
    std::vector<bool> RevisionNoteLines;

    // Whether line `index` is a revision note (IsRevisionNote): as marked, else tested now.
    bool IsRevisionNoteLine(std::size_t index) const;
};

// "Статья 5. Предмет": the kind's word, a blank, the number, ". " and the caption. The units of
// by-laws read as their documents write them: the act's text and an approved document by their
// caption ("Постановление", "ПРАВИЛА ..."), an appendix as "Приложение N 2. ПЕРЕЧЕНЬ ...", a
// roman-numbered section as "I. Общие положения".
std::string HeadingLine(const TContentItem& item);

// True for an amendment note among a unit's lines: the text holds "в ред." or "введена",
// compared exactly, so "В ред." with a capital letter is no note.
bool IsRevisionNote(std::string_view text);

// Marks which of the item's lines are revision notes.
void MarkRevisionNoteLines(TContentItem& item);

}  // namespace cardinex
