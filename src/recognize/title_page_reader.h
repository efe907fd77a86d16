#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "recognize/content_builder.h"

namespace cardinex {

// Finds the act's number and name among the lines of its title page after any cover page.
// The number is that of the first number line ("N 188-ФЗ", "от ... г. N 241-па"); the name is
// made of the lines after the kind of act ("ФЕДЕРАЛЬНЫЙ ЗАКОН", "ПОСТАНОВЛЕНИЕ") that are
// centred or in capitals, up to an empty paragraph, the adoption lines ("Принят", "Одобрен"),
// the list of amending acts or the first line of body text; a line in capitals with the kind
// inside it ("ЖИЛИЩНЫЙ КОДЕКС ...") is a name line itself, and a heading block in one line gives
// the name in quotation marks after its number. Numbers in amendment lists and in
// the block of an approving act ("Утвержден ... Приказом ... от ... N 94-ст", "Приложение к
// Приказу ... от ... № 61") are not the act's. A line that is a name by its words ("О ...",
// "Об ...", "Кодекс ...") is one however it is set, as plain texts set it flush left; lines
// between the kind and the first date and number line that are no name by their words name the
// issuer ("ПРИКАЗ / МИНИСТЕРСТВА СПОРТА ... / от ... N 1112 / О ..."), and the name follows that
// line. The search ends at the first line of body text; the title is the act's once the block
// has ended.
class TitlePageReader {
public:
    explicit TitlePageReader(ContentBuilder& builder) : builder_(builder) {}

    // One non-empty, trimmed line of a title-page paragraph, and the paragraph's alignment.
    void Take(std::string_view line, std::int32_t alignment);

    // An empty paragraph, which ends a block of lines.
    void TakeEmpty();

    // True once a line of body text has ended the heading block.
    bool BlockOver() const { return searchOver_; }

    // The heading block has ended: the title found is the act's. An act whose block names it by
    // no name ("Распоряжение Правительства Российской Федерации / от 17.12.2009 N 1993-р", then
    // its points) takes its kind, issuer, date and number as its title.
    void End();

    // The kind of act as the heading block names it ("Постановление"); empty when it names none.
    std::string_view ActKind() const { return actKind_; }

private:
    enum class NameState {
        nsSeekKind,  // the kind of act not yet seen
        nsSeekName,  // after the kind, before the first name line
        nsInName,    // name lines are being joined
        nsDone,      // the name is complete, or there is none
    };

    bool TakeAmendmentList(std::string_view line);
    void TakeNameOfNumberLine(std::string_view line);
    // `namesAct`: the line, sought as the name, is one by its words.
    void TakeNameLine(std::string_view line, std::int32_t alignment, bool bodyText, bool namesAct);

    void AddToTitle(std::string_view text);

    ContentBuilder& builder_;
    std::string_view actKind_;
    std::string kindLine_;    // the line that names the kind, with its issuer where it has one
    std::string numberLine_;  // the line that gives the act's date and number
    std::string title_;
    bool titleTaken_ = false;
    bool titleIsIssuer_ = false;  // the title holds lines before the number that name no act
    bool titleWritten_ = false;
    NameState name_ = NameState::nsSeekKind;
    bool numberFound_ = false;
    bool inAmendmentList_ = false;
    bool inApproval_ = false;  // in the block that names the act approving this one
    bool searchOver_ = false;  // body text reached: neither number nor name follows
};

}  // namespace cardinex
