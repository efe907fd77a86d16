/*
 * Chooses between the classic and the current recognition profile by how much of one document's
 * text each kept inside units, and renders a choice as text. TextOf measures each profile's
 * content, and ChooseByResult discounts the text that only the current profile read before
 * comparing. ProfileLine and ProfileStatus format the result for the log line and the status line.
 */
#include "converter/profile_choice.h"

#include <algorithm>

namespace cardinex {
namespace {

// Bytes of text in the lines of the units, and in all lines.
struct TextKept {
    std::size_t InUnits = 0;
    std::size_t Total = 0;
};

TextKept TextOf(const LawContent& content) {
    TextKept kept;
    for (std::int32_t i = 0; i < content.ItemCount(); ++i) {
        for (const std::string& line : content.GetItem(i).Lines) {
            kept.Total += line.size();
            // Item 0 counts only towards Total, since it is the title page and holds no unit.
            if (i > 0) kept.InUnits += line.size();
        }
    }
    return kept;
}

std::string Percent(std::size_t part, std::size_t whole) {
    // The share is rounded to the nearest percent, and a zero whole gives "0%": part 2, whole 3
    // gives (200 + 1) / 3 = 67, so "67%".
    return std::to_string(whole == 0 ? 0 : (part * 100 + whole / 2) / whole) + "%";
}

}  // namespace

std::string ProfileLine(const ProfileChoice& choice) {
    return "profile " + std::string(ProfileName(choice.Profile)) + ": " + choice.Reason;
}

std::string ProfileStatus(RecognitionProfile profile) {
    return "Профиль распознавания: " + std::string(EntryOf(profile).RussianName);
}

ProfileChoice ChooseByResult(const LawContent& classic, const DocumentReading& classicReading,
                             const LawContent& current, const DocumentReading& currentReading) {
    const TextKept byClassic = TextOf(classic);
    const TextKept byCurrent = TextOf(current);
    const std::size_t readByCurrentAlone = currentReading.TextRead > classicReading.TextRead
                                               ? currentReading.TextRead - classicReading.TextRead
                                               : 0;
    // The current profile's unit text is reduced by what it read beyond the classic profile,
    // clamped at zero: with 900 bytes in units and TextRead of 1200 against 1000, 700 bytes count.
    const std::size_t keptByCurrent =
        byCurrent.InUnits - std::min(readByCurrentAlone, byCurrent.InUnits);
    // Both shares use the larger total, so the two percentages are comparable.
    const std::size_t whole = std::max(byClassic.Total, byCurrent.Total);
    const auto shares = [&](std::size_t current) {
        return "keeps " + Percent(byClassic.InUnits, whole) +
               " of the text in units, the current one " + Percent(current, whole);
    };
    // Without a law number the current profile wins, whatever the shares are.
    if (classic.LawNumber.empty()) {
        return {RecognitionProfile::rpCurrent,
                "the classic profile finds no law number and " + shares(byCurrent.InUnits)};
    }
    // A tie goes to the classic profile.
    if (byClassic.InUnits >= keptByCurrent) {
        return {RecognitionProfile::rpClassic, "the classic profile finds the law number " +
                                                   classic.LawNumber + " and " +
                                                   shares(keptByCurrent)};
    }
    return {RecognitionProfile::rpCurrent, "the classic profile " + shares(keptByCurrent)};
}

}  // namespace cardinex
