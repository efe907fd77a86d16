#include "converter/profile_choice.h"

namespace cardinex {

std::string ProfileLine(const ProfileChoice& choice) {
    return "profile " + std::string(ProfileName(choice.profile)) + ": " + choice.reason;
}

}  // namespace cardinex
