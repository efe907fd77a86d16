#include "converter/profile_choice.h"

#include <algorithm>

namespace cardinex {
namespace {

// Bytes of text in the lines of the units, and in all lines.
struct TextKept {
    std::size_t inUnits = 0;
    std::size_t total = 0;
};

TextKept TextOf(const LawContent& content) {
    TextKept kept;
    for (std::int32_t i = 0; i < content.ItemCount(); ++i) {
        for (const std::string& line : content.GetItem(i).Lines) {
            kept.total += line.size();
            if (i > 0) kept.inUnits += line.size();
        }
    }
    return kept;
}

std::string Percent(std::size_t part, std::size_t whole) {
    return std::to_string(whole == 0 ? 0 : (part * 100 + whole / 2) / whole) + "%";
}

}  // namespace

std::string ProfileLine(const ProfileChoice& choice) {
    return "profile " + std::string(ProfileName(choice.profile)) + ": " + choice.reason;
}

std::string ProfileStatus(RecognitionProfile profile) {
    return std::string("Профиль распознавания: ") +
           (profile == RecognitionProfile::rpClassic ? "классический" : "современный");
}

ProfileChoice ChooseByResult(const LawContent& classic, const DocumentReading& classicReading,
                             const LawContent& current, const DocumentReading& currentReading) {
    const TextKept byClassic = TextOf(classic);
    const TextKept byCurrent = TextOf(current);
    const std::size_t readByCurrentAlone = currentReading.textRead > classicReading.textRead
                                               ? currentReading.textRead - classicReading.textRead
                                               : 0;
    const std::size_t keptByCurrent =
        byCurrent.inUnits - std::min(readByCurrentAlone, byCurrent.inUnits);
    const std::size_t whole = std::max(byClassic.total, byCurrent.total);
    const std::string shares = "keeps " + Percent(byClassic.inUnits, whole) +
                               " of the text in units, the current one " +
                               Percent(keptByCurrent, whole);
    if (classic.LawNumber.empty()) {
        return {RecognitionProfile::rpCurrent,
                "the classic profile finds no law number and " + shares};
    }
    if (byClassic.inUnits >= keptByCurrent) {
        return {RecognitionProfile::rpClassic,
                "the classic profile finds the law number " + classic.LawNumber + " and " + shares};
    }
    return {RecognitionProfile::rpCurrent, "the classic profile " + shares};
}

}  // namespace cardinex
