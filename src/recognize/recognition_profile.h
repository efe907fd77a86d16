#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/law_content.h"
#include "core/status_sink.h"
#include "source/paragraph_source.h"

namespace cardinex {

// How the recognition reads a law's layout. The classic profile reads the one export layout
// the recognition was first written for, exactly as it always has; the current profile reads
// the layouts of today's legal databases and official portals, by-laws included.
enum class RecognitionProfile { rpClassic, rpCurrent };

struct Recognition;

// One profile: its names and how its reading starts. The table in recognition_profile.cpp
// lists them; the command line's --profile, the outline, the messages, the dialog's status
// line and `auto` (which reads by every profile) come from it.
struct ProfileEntry {
    RecognitionProfile Profile;
    std::string_view Name;         // "classic": --profile, the outline, messages
    std::string_view RussianName;  // "классический": the dialog's status line
    // Finds by the profile's rules where the document's body ends, then makes its recognizer,
    // which appends the title item to the content list that the caller has emptied.
    Recognition (*Start)(ParagraphSource& source, LawContent& content, StatusSink& sink);
};

// Every profile, in the order in which `auto` reads them.
std::span<const ProfileEntry> RecognitionProfiles();

const ProfileEntry& EntryOf(RecognitionProfile profile);

// "classic" or "current".
std::string_view ProfileName(RecognitionProfile profile);

// The profile of that name; nothing for any other text.
std::optional<RecognitionProfile> ProfileNamed(std::string_view name);

}  // namespace cardinex
