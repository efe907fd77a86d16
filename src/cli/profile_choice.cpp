/*
 * Loads a document with the profile asked for or, in auto mode, with classic first and current as
 * a fallback, and returns the profile used together with a sentence saying why.
 */
#include "cli/profile_choice.h"

namespace cardinex::cli {
namespace {

std::string UnitCount(std::int32_t units) {
    return std::to_string(units) + (units == 1 ? " unit" : " units");
}

}  // namespace

ProfileChoice LoadWithProfile(TLawTextConverter& converter, const std::string& path,
                              std::optional<RecognitionProfile> asked) {
    if (asked) {
        converter.Profile = *asked;
        converter.LoadDocument(path);
        return {*asked, "asked for with --profile"};
    }
    converter.Profile = RecognitionProfile::rpClassic;
    converter.LoadDocument(path);
    // Item 0 is not a unit, so an ItemCount of 4 means 3 units.
    const std::int32_t units = converter.ItemCount() - 1;
    if (!converter.LawNumber.empty() || units > 0) {
        return {RecognitionProfile::rpClassic,
                "the classic profile finds " +
                    (converter.LawNumber.empty() ? std::string("no law number")
                                                 : "the law number " + converter.LawNumber) +
                    " and " + UnitCount(units)};
    }
    // Reached with no law number and 0 units; the document is loaded a second time into the same
    // converter.
    converter.Profile = RecognitionProfile::rpCurrent;
    converter.LoadDocument(path);
    return {RecognitionProfile::rpCurrent, "the classic profile finds no law number and no unit"};
}

std::string ProfileLine(const ProfileChoice& choice) {
    return "profile " + std::string(ProfileName(choice.profile)) + ": " + choice.reason;
}

}  // namespace cardinex::cli
