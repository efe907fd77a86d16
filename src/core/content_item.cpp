#include "core/content_item.h"

#include <cstring>

namespace cardinex {

std::string HeadingLine(const TContentItem& item) {
    switch (item.Kind) {
        case kliText:
        case kliApproved:
            return item.Caption;
        case kliAppendix: {
            std::string line = "Приложение";
            if (!item.Number.empty()) line.append(" N ").append(item.Number);
            if (!item.Caption.empty()) line.append(". ").append(item.Caption);
            return line;
        }
        case kliRomanSection:
            return item.Number + ". " + item.Caption;
        default:
            break;
    }
    std::string line(LevelNames.at(item.Kind));
    line.append(" ").append(item.Number).append(". ").append(item.Caption);
    return line;
}

// Every line of a law passes here, in the recognition and in each writer, so the marks are found
// in one pass over the text rather than one per mark. Both hold "д", whose second byte, 0xB4,
// belongs to no other letter of Russian text: memchr skips from one "д" to the next, and each is
// tried as the "д" of either mark. Over the Housing Code's lines this takes a quarter of the time
// of looking for each mark with memmem (and std::string_view::find, which stops at every byte
// equal to a mark's first, the lead byte of half the Cyrillic alphabet, eight times as long).
bool IsRevisionNote(std::string_view text) {
    constexpr std::string_view kRevisedMark = "в ред.";
    constexpr std::string_view kInsertedMark = "введена";
    constexpr char kKey = '\xB4';
    constexpr std::size_t kRevisedKey = kRevisedMark.find(kKey);
    constexpr std::size_t kInsertedKey = kInsertedMark.find(kKey);
    constexpr char kBeforeKey = kRevisedMark[kRevisedKey - 2];
    static_assert(kInsertedKey < kRevisedKey && kInsertedMark[kInsertedKey - 2] == kBeforeKey);
    for (std::size_t from = 0; from < text.size();) {
        const void* found = std::memchr(text.data() + from, kKey, text.size() - from);
        if (found == nullptr) return false;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        // Both marks have "е" before their "д": most other "д" fail at that byte.
        if (at >= kInsertedKey && text[at - 2] == kBeforeKey &&
            ((at >= kRevisedKey && text.substr(at - kRevisedKey).starts_with(kRevisedMark)) ||
             text.substr(at - kInsertedKey).starts_with(kInsertedMark))) {
            return true;
        }
        from = at + 1;
    }
    return false;
}

bool TContentItem::IsRevisionNoteLine(std::size_t index) const {
    return index < RevisionNoteLines.size() ? RevisionNoteLines[index]
                                            : IsRevisionNote(Lines.at(index));
}

void MarkRevisionNoteLines(TContentItem& item) {
    item.RevisionNoteLines.assign(item.Lines.size(), false);
    for (std::size_t index = 0; index < item.Lines.size(); ++index) {
        item.RevisionNoteLines[index] = IsRevisionNote(item.Lines[index]);
    }
}

}  // namespace cardinex
