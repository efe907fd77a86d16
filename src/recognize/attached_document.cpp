/*
 * Recognises the head of a document attached to an act and gathers its parts paragraph by
 * paragraph. OpenedBy accepts only a bare approval mark, or an appendix line with an optional
 * number and a short "к ..." reference. Every later paragraph goes to Take, which passes it to
 * TakeLine a line at a time. TakeLine moves one way through the stamp, the search for a name, the
 * name and the notes, while TakeStampLine gathers the stamp and the reference. Caption then picks
 * the name, else the reference or the stamp.
 */
#include "recognize/attached_document.h"

#include <array>

#include "core/text.h"
#include "recognize/law_number_line.h"
#include "recognize/text_shape.h"
#include "source/paragraph_source.h"

namespace cardinex {
namespace {

// Compared with the whole trimmed line in capitals, so a mark followed by more words opens
// nothing.
constexpr std::array<std::string_view, 4> kApprovalMarks = {"УТВЕРЖДЕН", "УТВЕРЖДЕНА", "УТВЕРЖДЕНО",
                                                            "УТВЕРЖДЕНЫ"};
constexpr std::array<std::string_view, 2> kAppendixWords = {"Приложение", "ПРИЛОЖЕНИЕ"};
constexpr std::array<std::string_view, 2> kNumberSigns = {"N", "№"};
constexpr std::string_view kReferenceStart = "к ";

// A stamp is a few lines, a name a few more; past these the head is taken to be over, so that
// a mark that opens no document costs it no more than its first lines.
constexpr int kMostStampLines = 8;
constexpr int kMostNameLines = 12;
// The "к ..." rest of an appendix line is counted in code points; a longer rest is not a
// reference, and the line opens no appendix.
constexpr std::size_t kLongestReference = 100;

// "от 17 декабря 2009 г. № 1993-р", "N 5": the stamp's last line names the act by its date or
// number.
bool GivesDateOrNumber(std::string_view line) {
    // Beyond the date and law-number helpers, any "N" or "№" followed, after blanks, by a digit
    // counts: "N 5" leaves "5" after the sign, so it is true.
    if (IsDateText(line) || LawNumberOfLine(line)) return true;
    for (const std::string_view sign : kNumberSigns) {
        // Each occurrence of the sign is tried, since an earlier one may be followed by a letter
        // rather than a digit.
        for (std::size_t at = line.find(sign); at != std::string_view::npos;
             at = line.find(sign, at + 1)) {
            const std::string_view after = WithoutLeadingBlanks(line.substr(at + sign.size()));
            if (!after.empty() && after.front() >= '0' && after.front() <= '9') return true;
        }
    }
    return false;
}

std::string_view FirstWord(std::string_view text) {
    return text.substr(0, std::min(text.find(' '), text.size()));
}

bool StartsWithLowerCase(std::string_view text) {
    // Only the first four bytes are examined, which is the first two letters of two-byte text.
    return !text.empty() && !StartsWithUpperCase(text) && LettersOf(text.substr(0, 4)).Lower;
}

}  // namespace

std::optional<AttachedDocumentHead> AttachedDocumentHead::OpenedBy(std::string_view firstLine) {
    const std::string_view line = Trim(firstLine);
    if (line.size() <= 24) {  // the longest mark, in two-byte letters
        const std::string upper = ToUpper(line);
        for (const std::string_view mark : kApprovalMarks) {
            if (upper == mark) return AttachedDocumentHead(kliApproved, line);
        }
    }
    for (const std::string_view word : kAppendixWords) {
        if (!line.starts_with(word)) continue;
        std::string_view rest = WithoutLeadingBlanks(line.substr(word.size()));
        // Nothing was stripped after the word, yet text remains, so the word runs on into more
        // letters: "Приложением" leaves "м" and opens nothing.
        if (rest.size() == line.size() - word.size() && !rest.empty()) return std::nullopt;
        std::string number;
        // "Приложение N 2 к Порядку" gives number "2" and rest "к Порядку"; a sign with no number
        // after it rejects the line.
        for (const std::string_view sign : kNumberSigns) {
            if (!rest.starts_with(sign)) continue;
            rest = WithoutLeadingBlanks(rest.substr(sign.size()));
            const std::size_t end = std::min(rest.find(' '), rest.size());
            number = rest.substr(0, end);
            rest = WithoutLeadingBlanks(rest.substr(end));
            if (number.empty()) return std::nullopt;
            break;
        }
        const bool reference =
            rest.starts_with(kReferenceStart) && CodePointCount(rest) <= kLongestReference;
        // Anything after the word and number must be a short "к ..." reference; with nothing left,
        // "Приложение N 2" opens a head without a reference.
        if (!rest.empty() && !reference) return std::nullopt;
        AttachedDocumentHead head(kliAppendix, line);
        head.number_ = std::move(number);
        if (reference) head.reference_ = rest.substr(kReferenceStart.size());
        return head;
    }
    return std::nullopt;
}

AttachedDocumentHead::AttachedDocumentHead(TKindLawItem kind, std::string_view firstLine)
    : kind_(kind), stamp_(firstLine), stampLines_{std::string(firstLine)} {}

bool AttachedDocumentHead::Take(std::string_view text, std::int32_t alignment) {
    // An empty paragraph closes the stamp or the name but stays in the head. The name check comes
    // second, so a stamp just closed is not also taken as a closed name.
    if (text.empty()) {
        if (part_ == Part::ptStamp) part_ = Part::ptSeekName;
        if (part_ == Part::ptName) part_ = Part::ptNotes;
        return true;
    }
    // Only the first line decides whether the paragraph belongs; its later lines are taken
    // whatever TakeLine returns for them.
    if (!TakeLine(FirstLine(text), alignment)) return false;
    ForEachLine(LinesAfterFirst(text), [&](std::string_view line) { TakeLine(line, alignment); });
    return true;
}

bool AttachedDocumentHead::TakeLine(std::string_view line, std::int32_t alignment) {
    // A note stays open until a line ends with ")", so a bracketed note wrapped over lines is
    // joined. While still in the stamp, such lines go to the stamp handling instead.
    const bool note = OpensAmendmentList(line) || (!note_.empty() && !note_.ends_with(")"));
    if (note && part_ != Part::ptStamp) {
        if (!note_.empty()) note_ += ' ';
        note_ += line;
        part_ = Part::ptNotes;
        return true;
    }
    // The stamp is cut off after kMostStampLines even when no line gives a date or number.
    if (part_ == Part::ptStamp && linesInPart_ >= kMostStampLines) part_ = Part::ptSeekName;
    switch (part_) {
        case Part::ptStamp: {
            // In a form the approval's next line is a blank such as "________", whose first word
            // has no letters, so the mark opens no document.
            if (kind_ == kliApproved && stampLines_.size() == 1 &&
                !LettersOf(FirstWord(line)).Letter) {
                refused_ = true;
                return false;
            }
            // An appendix line in capitals that is neither a "к ..." line nor a date or number
            // starts the name. Other body-text lines end the head unless they begin with "к ".
            const bool nameInCapitals = kind_ == kliAppendix && IsUpperCaseText(line) &&
                                        !line.starts_with(kReferenceStart) &&
                                        !GivesDateOrNumber(line);
            if (!nameInCapitals) {
                if (IsBodyText(line, alignment) && !line.starts_with(kReferenceStart)) return false;
                TakeStampLine(line);
                return true;
            }
            break;
        }
        case Part::ptSeekName:
            if (IsBodyText(line, alignment)) return false;
            break;
        case Part::ptName: {
            // Lower case at the start, or capitals after a name in capitals, continues the name,
            // up to kMostNameLines lines.
            const bool continues =
                StartsWithLowerCase(line) || (IsUpperCaseText(line) && IsUpperCaseText(name_));
            if (continues && !IsBodyText(line, alignment) && linesInPart_ < kMostNameLines) {
                name_.append(" ").append(line);
                ++linesInPart_;
                return true;
            }
            return false;
        }
        case Part::ptNotes:
            return false;
    }
    // Reached from the stamp or the name search: this line starts the name.
    part_ = Part::ptName;
    name_ = line;
    linesInPart_ = 1;
    return true;
}

void AttachedDocumentHead::TakeStampLine(std::string_view line) {
    stampLines_.emplace_back(line);
    stamp_.append(" ").append(line);
    ++linesInPart_;
    if (kind_ == kliAppendix) {
        // Once a reference has begun, each later stamp line extends it, so a "к ..." reference
        // wrapped over lines is joined until a date or number line closes the stamp.
        if (!reference_.empty()) {
            reference_.append(" ").append(line);
        } else if (line.starts_with(kReferenceStart)) {
            reference_ = line.substr(kReferenceStart.size());
        }
    }
    if (GivesDateOrNumber(line)) part_ = Part::ptSeekName;
}

std::string AttachedDocumentHead::Caption() const {
    if (!name_.empty()) return name_;
    // An appendix without a name or reference gets an empty caption, never its stamp; "к " is put
    // back in front of the reference.
    if (kind_ == kliAppendix) return reference_.empty() ? "" : "к " + reference_;
    return stamp_;
}

}  // namespace cardinex
