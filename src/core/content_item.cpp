#include "core/content_item.h"

#include <string.h>  // memmem: GNU C library, POSIX.1-2024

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

namespace {

bool Contains(std::string_view text, std::string_view mark) {
    return memmem(text.data(), text.size(), mark.data(), mark.size()) != nullptr;
}

}  // namespace

// Every line of a law passes here, in the recognition and in each writer. The C library's memmem
// looks for each mark by skipping through the text; std::string_view::find stops at every byte
// equal to the mark's first, and the lead byte of "в" is that of half the Cyrillic alphabet: over
// the Housing Code's lines it took 8 ms, memmem 1 ms.
bool IsRevisionNote(std::string_view text) {
    constexpr std::string_view kRevisedMark = "в ред.";
    constexpr std::string_view kInsertedMark = "введена";
    return Contains(text, kRevisedMark) || Contains(text, kInsertedMark);
}

}  // namespace cardinex
