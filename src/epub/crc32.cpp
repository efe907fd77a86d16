#include "epub/crc32.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CARDINEX_CRC32_FOLDING 1
#endif

namespace cardinex::epub {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) != 0 ? kPolynomial : 0u);
        table[byte] = crc;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

// Works on the inverted register, as the folding does, so that the two can hand over.
std::uint32_t UpdateByTable(std::uint32_t state, std::string_view bytes) {
    for (const char c : bytes)
        state = kTable[(state ^ static_cast<std::uint8_t>(c)) & 0xFFu] ^ (state >> 8);
    return state;
}

#if defined(CARDINEX_CRC32_FOLDING)

// Below this, folding's set-up costs more than the table.
constexpr std::size_t kFoldingMinimum = 64;

#define CARDINEX_CRC32_TARGET __attribute__((target("pclmul,sse4.1")))

CARDINEX_CRC32_TARGET inline __m128i Load(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The 128 bits of `value` carried forward over the distance whose constants are given, and
// added to the bits found there.
CARDINEX_CRC32_TARGET inline __m128i Fold(__m128i value, __m128i constants, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(value, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(value, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// Folds the data 64 bytes at a time by carry-less multiplication by x^n mod P for the distances
// involved, then reduces the last 128 bits to 32 by Barrett's method (Gopal et al., "Fast CRC
// computation for generic polynomials using PCLMULQDQ", Intel, 2009). The constants are the
// bit-reflected ones that paper gives for the polynomial of ZIP. Takes a multiple of 16 bytes,
// at least 64.
CARDINEX_CRC32_TARGET std::uint32_t UpdateByFolding(std::uint32_t state, const char* data,
                                                    std::size_t length) {
    const __m128i by64 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i by16 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i by4 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i barrett = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);

    __m128i x1 = _mm_xor_si128(Load(data), _mm_cvtsi32_si128(static_cast<int>(state)));
    __m128i x2 = Load(data + 16);
    __m128i x3 = Load(data + 32);
    __m128i x4 = Load(data + 48);
    data += 64;
    length -= 64;
    for (; length >= 64; data += 64, length -= 64) {
        x1 = Fold(x1, by64, Load(data));
        x2 = Fold(x2, by64, Load(data + 16));
        x3 = Fold(x3, by64, Load(data + 32));
        x4 = Fold(x4, by64, Load(data + 48));
    }
    x1 = Fold(x1, by16, x2);
    x1 = Fold(x1, by16, x3);
    x1 = Fold(x1, by16, x4);
    for (; length >= 16; data += 16, length -= 16) x1 = Fold(x1, by16, Load(data));

    // 128 bits to 64, then to 32 by Barrett's reduction.
    __m128i x = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, by16, 0x10));
    x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), by4, 0x00),
                      _mm_srli_si128(x, 4));
    __m128i reduced = _mm_clmulepi64_si128(_mm_and_si128(x, low32), barrett, 0x10);
    reduced = _mm_clmulepi64_si128(_mm_and_si128(reduced, low32), barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, reduced), 1));
}

bool CanFold() {
    static const bool supported =
        __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return supported;
}

#endif

}  // namespace

std::uint32_t Crc32ByTable(std::uint32_t crc, std::string_view bytes) {
    return ~UpdateByTable(~crc, bytes);
}

std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes) {
    std::uint32_t state = ~crc;
#if defined(CARDINEX_CRC32_FOLDING)
    if (bytes.size() >= kFoldingMinimum && CanFold()) {
        const std::size_t folded = bytes.size() & ~std::size_t{15};
        state = UpdateByFolding(state, bytes.data(), folded);
        bytes.remove_prefix(folded);
    }
#endif
    return ~UpdateByTable(state, bytes);
}

}  // namespace cardinex::epub
