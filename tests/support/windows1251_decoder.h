#pragma once

#include <string>
#include <string_view>

namespace cardinex::testing {

// Reads back what the Annotara writers wrote in Windows-1251.
std::string Windows1251ToUtf8(std::string_view bytes);

}  // namespace cardinex::testing
