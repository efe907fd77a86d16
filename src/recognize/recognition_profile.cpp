#include "recognize/recognition_profile.h"

namespace cardinex {

std::string_view ProfileName(RecognitionProfile profile) {
    return profile == RecognitionProfile::rpClassic ? "classic" : "current";
}

std::optional<RecognitionProfile> ProfileNamed(std::string_view name) {
    for (const RecognitionProfile profile :
         {RecognitionProfile::rpClassic, RecognitionProfile::rpCurrent}) {
        if (name == ProfileName(profile)) return profile;
    }
    return std::nullopt;
}

}  // namespace cardinex
