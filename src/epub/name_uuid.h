#pragma once

#include <string>
#include <string_view>

namespace cardinex::epub {

// The name-based UUID (version 5, SHA-1) of the name in the URL namespace of RFC 4122, in its
// lower-case text form "xxxxxxxx-xxxx-5xxx-yxxx-xxxxxxxxxxxx": the same name always gives the
// same UUID.
std::string NameBasedUuid(std::string_view name);

}  // namespace cardinex::epub
