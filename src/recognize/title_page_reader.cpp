#include "recognize/title_page_reader.h"

#include <array>

#include "core/content_item.h"
#include "core/text.h"
#include "recognize/act_kind.h"
#include "recognize/law_number_line.h"
#include "recognize/text_shape.h"
#include "source/paragraph_source.h"

namespace cardinex {
namespace {

constexpr std::array<std::string_view, 3> kAdoptionWords = {"Принят", "Одобрен", "ПРИНЯТ"};
// A block that names the act approving this one, or the act this one is an appendix to.
constexpr std::array<std::string_view, 4> kApprovalWords = {"Утвержден", "УТВЕРЖДЕН", "Приложение",
                                                            "ПРИЛОЖЕНИЕ"};

bool StartsWithAny(std::string_view line, const auto& words) {
    for (const std::string_view word : words) {
        if (line.starts_with(word)) return true;
    }
    return false;
}

// A name line is set apart from the text: centred, or in capitals.
bool IsNameLike(std::string_view line, std::int32_t alignment) {
    return alignment == alCenter || IsUpperCaseText(line);
}

// "О персональных данных", "Об утверждении ...", "Кодекс города Москвы ...": a line that is an
// act's name by its words, however it is set (a plain text sets it flush left, in mixed case).
// The kind is looked for where a name would have it, not through a long paragraph.
bool NamesAnAct(std::string_view line) {
    constexpr std::size_t kLongestName = 500;
    const std::string head = ToUpper(line.substr(0, CodePointOffset(line, 3)));
    return head.starts_with("О ") || head.starts_with("ОБ ") ||
           IsNameWithActKindInCapitals(line.substr(0, CodePointOffset(line, kLongestName)));
}

// "(вступил в действие с 02.11.2006г.)": an editor's note in brackets is no part of the name.
bool IsNoteInBrackets(std::string_view line) {
    return line.starts_with("(") && line.ends_with(")");
}

// The title made of the heading block's own lines: "Распоряжение Правительства Российской
// Федерации от 17.12.2009 N 1993-р", the number sign written "N" as in the names of acts.
std::string TitleOfBlock(std::string_view kindLine, std::string_view numberLine) {
    std::string title(kindLine);
    if (!numberLine.empty()) title.append(title.empty() ? "" : " ").append(numberLine);
    for (std::size_t at = title.find("№"); at != std::string::npos; at = title.find("№", at)) {
        title.replace(at, std::string_view("№").size(), "N");
    }
    return title;
}

}  // namespace

void TitlePageReader::Take(std::string_view line, std::int32_t alignment) {
    if (searchOver_) return;
    if (TakeAmendmentList(line)) return;
    inApproval_ = inApproval_ || StartsWithAny(line, kApprovalWords);
    if (inApproval_) return;
    if (StartsWithAny(line, kAdoptionWords)) {
        if (name_ != NameState::nsSeekKind) name_ = NameState::nsDone;
        return;
    }
    if (actKind_.empty()) {
        if (const auto kind = ActKindOfLine(line)) {
            actKind_ = *kind;
            kindLine_ = line;
        }
    }
    if (const auto number = LawNumberOfLine(line)) {
        if (!numberFound_) {
            builder_.SetLawNumber(*number);
            numberLine_ = line;
            // "ПРИКАЗ / МИНИСТЕРСТВА СПОРТА РОССИЙСКОЙ ФЕДЕРАЦИИ / от ... N 1112 / О ...": the
            // lines between the kind and its date and number named the issuer; the name follows.
            if (titleIsIssuer_) {
                title_.clear();
                titleTaken_ = titleIsIssuer_ = false;
                name_ = NameState::nsSeekName;
            }
        }
        numberFound_ = true;
        TakeNameOfNumberLine(line);
        return;
    }
    const bool namesAct = name_ == NameState::nsSeekName && NamesAnAct(line);
    const bool bodyText = !namesAct && IsBodyText(line, alignment);
    TakeNameLine(line, alignment, bodyText, namesAct);
    searchOver_ = bodyText;
}

void TitlePageReader::End() {
    if (titleWritten_) return;
    searchOver_ = true;
    // A line that is both, "Постановление ... от ... N 841", is written once.
    if (!titleTaken_)
        AddToTitle(TitleOfBlock(kindLine_ == numberLine_ ? "" : kindLine_, numberLine_));
    builder_.AddToLawTitle(title_);
    titleWritten_ = true;
}

void TitlePageReader::AddToTitle(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return;
    if (!title_.empty()) title_ += ' ';
    title_ += text;
    titleTaken_ = true;
}

void TitlePageReader::TakeEmpty() {
    inApproval_ = false;
    if (name_ == NameState::nsInName) name_ = NameState::nsDone;
}

// True when the line belongs to a list of amending acts: its heading, or the lines from the
// opening bracket to the closing one. The list ends the name.
bool TitlePageReader::TakeAmendmentList(std::string_view line) {
    const bool listLine = inAmendmentList_ || OpensAmendmentList(line) ||
                          line.starts_with("Список изменяющих документов");
    if (!listLine) return false;
    if (line.starts_with("(")) inAmendmentList_ = true;
    if (inAmendmentList_ && line.ends_with(")")) inAmendmentList_ = false;
    if (name_ != NameState::nsSeekKind) name_ = NameState::nsDone;
    return true;
}

// A heading block in one line names the act in quotation marks after its number.
void TitlePageReader::TakeNameOfNumberLine(std::string_view line) {
    const std::string_view name = ActNameOfNumberLine(line);
    const bool nameSeen = name_ == NameState::nsInName || name_ == NameState::nsDone;
    if (name.empty() || nameSeen) return;
    AddToTitle(name);
    name_ = NameState::nsDone;
}

void TitlePageReader::TakeNameLine(std::string_view line, std::int32_t alignment, bool bodyText,
                                   bool namesAct) {
    switch (name_) {
        case NameState::nsSeekKind:
            if (IsActKindLine(line)) {
                name_ = NameState::nsSeekName;
            } else if (IsNameWithActKind(line) ||
                       (alignment == alCenter && IsNameWithActKindInCapitals(line))) {
                // A centred name may be set in mixed case: "Уголовный кодекс".
                AddToTitle(line);
                name_ = NameState::nsInName;
            }
            break;
        case NameState::nsSeekName:
            // Between the kind and the name may stand the issuer, a date, a place or a note.
            if (namesAct ||
                (IsNameLike(line, alignment) && !IsDateText(line) && !IsNoteInBrackets(line))) {
                titleIsIssuer_ = !numberFound_ && !namesAct;
                AddToTitle(line);
                name_ = NameState::nsInName;
            } else if (bodyText) {
                name_ = NameState::nsDone;
            }
            break;
        case NameState::nsInName:
            if (IsNameLike(line, alignment)) {
                AddToTitle(line);
            } else {
                name_ = NameState::nsDone;
            }
            break;
        case NameState::nsDone:
            break;
    }
}

}  // namespace cardinex
