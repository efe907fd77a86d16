#include "xml/windows1251.h"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/error.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define CARDINEX_WINDOWS1251_STEPS 1
#endif

namespace cardinex::xml {
namespace {

// Windows-1251 byte of every character of the Basic Multilingual Plane, 0 for none (U+0000 is
// the only character whose byte is 0). Built once from ICU's definition of the code page, so
// the encoding needs no converter call per character.
class EncodeTable {
public:
    EncodeTable() {
        for (int byte = 1; byte < 256; ++byte) {
            const char raw = static_cast<char>(byte);
            const icu::UnicodeString character(&raw, 1, "windows-1251");
            const UChar32 code = character.char32At(0);
            if (code != 0xFFFD && code < 0x10000)
                bytes_[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(byte);
        }
    }

    // The byte of a character of two UTF-8 bytes (U+0080 to U+07FF), or 0 when there is none.
    std::uint8_t ByteOfTwoByteCharacter(unsigned code) const { return bytes_[code]; }

    // The byte of the character, or -1 when Windows-1251 has none.
    int ByteOf(UChar32 code) const {
        if (code == 0) return 0;
        if (code < 0 || code >= 0x10000) return -1;
        const std::uint8_t byte = bytes_[static_cast<std::size_t>(code)];
        return byte == 0 ? -1 : byte;
    }

private:
    std::array<std::uint8_t, 0x10000> bytes_{};
};

const EncodeTable& Table() {
    static const EncodeTable table;
    return table;
}

#if defined(CARDINEX_WINDOWS1251_STEPS)

// A law's text is nearly all ASCII and the Cyrillic letters "А" to "я" (U+0410 to U+044F), which
// Windows-1251 holds in order from 0xC0: in UTF-8 they are D0 90 to D0 BF and D1 80 to D1 8F, so
// each pair becomes its second byte plus 0x30 or 0x70. Sixteen input bytes of only these are
// encoded at once, and the lead bytes squeezed out of the result eight positions at a time by a
// byte shuffle.
constexpr std::size_t kStep = 16;

// For each set of eight positions to keep (bit i: position i), the shuffle that moves them to the
// front in order; 0x80 clears the rest.
constexpr std::array<std::array<std::uint8_t, 8>, 256> MakeKeepShuffles() {
    std::array<std::array<std::uint8_t, 8>, 256> shuffles{};
    for (unsigned keep = 0; keep < 256; ++keep) {
        std::size_t next = 0;
        for (std::uint8_t position = 0; position < 8; ++position) {
            if ((keep >> position & 1u) != 0) shuffles[keep][next++] = position;
        }
        while (next < 8) shuffles[keep][next++] = 0x80;
    }
    return shuffles;
}

constexpr auto kKeepShuffles = MakeKeepShuffles();

#define CARDINEX_WINDOWS1251_TARGET __attribute__((target("ssse3,popcnt")))

CARDINEX_WINDOWS1251_TARGET inline char* StoreKept(__m128i bytes, unsigned keep, char* dest) {
    const __m128i shuffle =
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kKeepShuffles[keep].data()));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dest), _mm_shuffle_epi8(bytes, shuffle));
    return dest + __builtin_popcount(keep);
}

// Encodes steps of 16 bytes from `at` (15 where the 16th starts a letter) for as long as each
// holds only ASCII and whole pairs of those letters; returns where it stopped. Writes at most as
// many bytes as it reads, in pieces of 8 that may reach up to the step's end beyond what they keep,
// so the output has room for the input.
CARDINEX_WINDOWS1251_TARGET const unsigned char* EncodeLetterSteps(const unsigned char* at,
                                                                   const unsigned char* end,
                                                                   char*& dest) {
    const __m128i leadD0 = _mm_set1_epi8(static_cast<char>(0xD0));
    const __m128i leadD1 = _mm_set1_epi8(static_cast<char>(0xD1));
    // Signed, as the comparisons are: 0x90 is -112, 0xC0 is -64.
    const __m128i from90 = _mm_set1_epi8(static_cast<char>(0x8F));
    const __m128i to8F = _mm_set1_epi8(static_cast<char>(0x90));
    const __m128i toBF = _mm_set1_epi8(static_cast<char>(0xC0));
    const __m128i add30 = _mm_set1_epi8(0x30);
    const __m128i add70 = _mm_set1_epi8(0x70);
    char* out = dest;
    while (end - at >= static_cast<std::ptrdiff_t>(kStep)) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        if (high == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
            out += kStep;
            at += kStep;
            continue;
        }
        const __m128i isD0 = _mm_cmpeq_epi8(bytes, leadD0);
        const __m128i isD1 = _mm_cmpeq_epi8(bytes, leadD1);
        auto leads = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(isD0, isD1)));
        // A blank between words shifts the letters by a byte, so every other step ends with a
        // lead: that letter is left to the next step.
        const std::size_t taken = (leads & 0x8000u) != 0 ? kStep - 1 : kStep;
        const unsigned inStep = (1u << taken) - 1;
        leads &= inStep;
        // Each lead followed by a continuation (0x80 to 0xBF) in the step, and nothing else high.
        const auto continuations =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, toBF)) & ~leads & inStep);
        if ((leads << 1) != continuations || (leads | continuations) != (high & inStep)) break;
        // The lead before each byte, and whether the continuation fits it.
        const __m128i afterD0 = _mm_slli_si128(isD0, 1);
        const __m128i afterD1 = _mm_slli_si128(isD1, 1);
        const __m128i outside =
            _mm_or_si128(_mm_andnot_si128(_mm_cmpgt_epi8(bytes, from90), afterD0),
                         _mm_andnot_si128(_mm_cmplt_epi8(bytes, to8F), afterD1));
        if ((static_cast<unsigned>(_mm_movemask_epi8(outside)) & inStep) != 0) break;
        const __m128i encoded = _mm_add_epi8(
            bytes, _mm_or_si128(_mm_and_si128(afterD0, add30), _mm_and_si128(afterD1, add70)));
        const unsigned keep = ~leads & inStep;
        out = StoreKept(encoded, keep & 0xFFu, out);
        out = StoreKept(_mm_srli_si128(encoded, 8), keep >> 8, out);
        at += taken;
    }
    dest = out;
    return at;
}

bool CanEncodeSteps() {
    static const bool supported =
        __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    return supported;
}

#endif

}  // namespace

void AppendWindows1251(std::string& out, std::string_view text, Unmappable unmappable) {
    const EncodeTable& table = Table();
    // Each character takes at least as many bytes in UTF-8 as in Windows-1251, so room for the
    // input's size is enough until a character reference makes the output grow.
    const std::size_t start = out.size();
    out.resize(start + text.size());
    // Bytes are written through a local pointer: stores through the string's own would make the
    // compiler reload its buffer after every byte, as a char may alias anything.
    char* dest = out.data() + start;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    const unsigned char* at = bytes;
    const unsigned char* const end = bytes + text.size();
#if defined(CARDINEX_WINDOWS1251_STEPS)
    const bool steps = CanEncodeSteps();
    // Where the step that the quick encoding stopped at ends: up to there, character by character.
    const unsigned char* carefulUntil = at;
#endif
    while (at != end) {
#if defined(CARDINEX_WINDOWS1251_STEPS)
        if (steps && at >= carefulUntil) {
            at = EncodeLetterSteps(at, end, dest);
            if (at == end) break;
            carefulUntil = at + kStep;
        }
#endif
        const unsigned char lead = *at;
        if (lead < 0x80) {
            *dest++ = static_cast<char>(lead);
            ++at;
            continue;
        }
        // Two bytes with a byte in the code page, as every Cyrillic letter: the common case,
        // decoded and looked up here.
        if (static_cast<unsigned char>(lead - 0xC2) <= 0xDF - 0xC2 && end - at > 1 &&
            (at[1] & 0xC0) == 0x80) {
            const std::uint8_t byte =
                table.ByteOfTwoByteCharacter(((lead & 0x1Fu) << 6) | (at[1] & 0x3Fu));
            if (byte != 0) {
                *dest++ = static_cast<char>(byte);
                at += 2;
                continue;
            }
        }
        auto offset = static_cast<int32_t>(at - bytes);
        UChar32 code = 0;
        U8_NEXT(bytes, offset, length, code);
        at = bytes + offset;
        if (code < 0) throw Error("text is not valid UTF-8");
        const int byte = table.ByteOf(code);
        if (byte >= 0) {
            *dest++ = static_cast<char>(byte);
        } else if (unmappable == Unmappable::umXmlCharRef) {
            const std::string reference = "&#" + std::to_string(code) + ";";
            const auto written = static_cast<std::size_t>(dest - out.data());
            const std::size_t needed =
                written + reference.size() + static_cast<std::size_t>(end - at);
            if (needed > out.size()) out.resize(needed);
            dest = std::copy(reference.begin(), reference.end(), out.data() + written);
        } else {
            throw Error("text holds a character that Windows-1251 cannot represent");
        }
    }
    out.resize(static_cast<std::size_t>(dest - out.data()));
}

}  // namespace cardinex::xml
