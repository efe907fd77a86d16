#pragma once

#include <optional>
#include <string_view>

namespace cardinex {

// How the recognition reads a law's layout. The classic profile reads the one export layout
// the recognition was first written for, exactly as it always has; the current profile reads
// the layouts of today's legal databases and official portals.
enum class RecognitionProfile { rpClassic, rpCurrent };

// "classic" or "current".
std::string_view ProfileName(RecognitionProfile profile);

// The profile of that name; nothing for any other text.
std::optional<RecognitionProfile> ProfileNamed(std::string_view name);

}  // namespace cardinex
