#pragma once

#include <cstdint>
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
// Приказу ... от ... № 61") are not the act's. The search ends at the first line of body text.
class TitlePageReader {
public:
    explicit TitlePageReader(ContentBuilder& builder) : builder_(builder) {}

    // One non-empty, trimmed line of a title-page paragraph, and the paragraph's alignment.
    void Take(std::string_view line, std::int32_t alignment);

    // An empty paragraph, which ends a block of lines.
    void TakeEmpty();

private:
    enum class NameState {
        nsSeekKind,  // the kind of act not yet seen
        nsSeekName,  // after the kind, before the first name line
        nsInName,    // name lines are being joined
        nsDone,      // the name is complete, or there is none
    };

    bool TakeAmendmentList(std::string_view line);
    void TakeNameOfNumberLine(std::string_view line);
    void TakeNameLine(std::string_view line, std::int32_t alignment, bool bodyText);

    ContentBuilder& builder_;
    NameState name_ = NameState::nsSeekKind;
    bool numberFound_ = false;
    bool inAmendmentList_ = false;
    bool inApproval_ = false;  // in the block that names the act approving this one
    bool searchOver_ = false;  // body text reached: neither number nor name follows
};

}  // namespace cardinex
