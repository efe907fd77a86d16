/*
 * Keeps the one table of profiles and answers lookups over it: by profile for its entry and name,
 * and by name for its profile. Each lookup walks the table in order, and RecognitionProfiles hands
 * out the table in that same order.
 */
#include "recognize/recognition_profile.h"

#include <array>

#include "recognize/classic_recognizer.h"
#include "recognize/current_recognizer.h"

namespace cardinex {
namespace {

constexpr std::array<ProfileEntry, 2> kProfiles = {{
    {RecognitionProfile::rpClassic, "classic", "классический", StartClassicRecognition},
    {RecognitionProfile::rpCurrent, "current", "современный", StartCurrentRecognition},
}};

}  // namespace

std::span<const ProfileEntry> RecognitionProfiles() { return kProfiles; }

const ProfileEntry& EntryOf(RecognitionProfile profile) {
    for (const ProfileEntry& entry : kProfiles) {
        if (entry.Profile == profile) return entry;
    }
    // A profile missing from the table falls back to the first entry, the classic one.
    return kProfiles.front();
}

std::string_view ProfileName(RecognitionProfile profile) { return EntryOf(profile).Name; }

std::optional<RecognitionProfile> ProfileNamed(std::string_view name) {
    for (const ProfileEntry& entry : kProfiles) {
        if (entry.Name == name) return entry.Profile;
    }
    return std::nullopt;
}

}  // namespace cardinex
