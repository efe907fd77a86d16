/*
 * Turns a name into a repeatable version 5 UUID string with libuuid, hashing it under a fixed
 * namespace and formatting it in lower case.
 */
#include "epub/name_uuid.h"

#include <uuid/uuid.h>

#include <array>

namespace cardinex::epub {

std::string NameBasedUuid(std::string_view name) {
    // 6ba7b811-9dad-11d1-80b4-00c04fd430c8, the namespace of URLs (RFC 4122, appendix C).
    static constexpr uuid_t kUrlNamespace = {0x6b, 0xa7, 0xb8, 0x11, 0x9d, 0xad, 0x11, 0xd1,
                                             0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};
    uuid_t uuid;
    uuid_generate_sha1(uuid, kUrlNamespace, name.data(), name.size());
    // UUID_STR_LEN leaves room for the 36 characters and the terminating null that
    // uuid_unparse_lower writes, and the return copies up to that null.
    std::array<char, UUID_STR_LEN> text{};
    uuid_unparse_lower(uuid, text.data());
    return text.data();
}

}  // namespace cardinex::epub
