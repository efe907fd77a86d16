/*
 * Encodes bytes as standard base64, three bytes to four characters, with padding added separately.
 */
#include "fb2/base64.h"

#include <cstdint>

namespace cardinex::fb2 {

std::string EncodeBase64Unpadded(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // This reserves ceil(4n/3) characters: for n = 4, (16 + 2) / 3 = 6.
    text.reserve((bytes.size() * 4 + 2) / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t groupSize = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Missing bytes of a short final group count as zero, so the low bits of its last
            // character are zero.
            const auto byte = k < groupSize ? static_cast<std::uint8_t>(bytes[i + k]) : 0;
            group = (group << 8) | byte;
        }
        // A group of g bytes gives g + 1 characters.
        for (std::size_t k = 0; k <= groupSize; ++k)
            text += kAlphabet[(group >> (18 - 6 * k)) & 0x3F];
    }
    return text;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string text = EncodeBase64Unpadded(bytes);
    // For 4 bytes, (3 - 1) % 3 = 2 signs make 8 characters, and a multiple of three adds none.
    text.append((3 - bytes.size() % 3) % 3, '=');
    return text;
}

}  // namespace cardinex::fb2
