#include "core/content_item.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define CARDINEX_MARK_SCAN_32 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cardinex {

std::string HeadingLine(const TContentItem& item) {
    switch (item.Kind) {
        case kliText:
        case kliApproved:
            return item.Caption;
        case kliAppendix: {
            std::string line = "Приложение";
            if (!item.Number.empty()) line.append(" N ").append(item.Number);
            if (!item.Caption.empty()) line.append(". ").append(item.Caption);
            return line;
        }
        case kliRomanSection:
            return item.Number + ". " + item.Caption;
        default:
            break;
    }
    std::string line(LevelNames.at(item.Kind));
    line.append(" ").append(item.Number).append(". ").append(item.Caption);
    return line;
}

namespace {

constexpr std::string_view kRevisedMark = "в ред.";
constexpr std::string_view kInsertedMark = "введена";

bool HasMarkAt(std::string_view text, std::size_t at) {
    const std::string_view rest = text.substr(at);
    return rest.starts_with(kRevisedMark) || rest.starts_with(kInsertedMark);
}

}  // namespace

#if defined(CARDINEX_MARK_SCAN_32)
namespace {

__attribute__((target("avx2"))) inline __m256i Load32(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// The step of IsRevisionNote below over 32 positions at a time, where the processor has AVX2:
// true when a mark is found; else `at` is left where fewer than 32 positions remain.
__attribute__((target("avx2"))) bool FindMarkBy32(std::string_view text, std::size_t& at) {
    const __m256i first = _mm256_set1_epi8(static_cast<char>(0xD0));
    const __m256i second = _mm256_set1_epi8(static_cast<char>(0xB2));
    const __m256i fourthRevised = _mm256_set1_epi8(static_cast<char>(0xD1));
    for (; at + 32 + 3 <= text.size(); at += 32) {
        const char* const step = text.data() + at;
        const __m256i fourth = Load32(step + 3);
        const __m256i candidates =
            _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi8(Load32(step), first),
                                              _mm256_cmpeq_epi8(Load32(step + 1), second)),
                             _mm256_or_si256(_mm256_cmpeq_epi8(fourth, fourthRevised),
                                             _mm256_cmpeq_epi8(fourth, second)));
        for (auto mask = static_cast<unsigned>(_mm256_movemask_epi8(candidates)); mask != 0;
             mask &= mask - 1) {
            if (HasMarkAt(text, at + static_cast<std::size_t>(__builtin_ctz(mask)))) return true;
        }
    }
    return false;
}

bool HasAvx2() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}

}  // namespace
#endif

// Every line of a law passes here, in the recognition and in each writer, so the line is read
// once and quickly. Both marks start with "в" (D0 B2), and their fourth bytes differ from
// those of most other words that start so: D1 ("р") and B2 (the second "в"). On x86-64 these
// three bytes are compared 32 or 16 positions at a time; the few positions that match are looked
// at whole.
bool IsRevisionNote(std::string_view text) {
    std::size_t at = 0;
#if defined(CARDINEX_MARK_SCAN_32)
    if (HasAvx2() && FindMarkBy32(text, at)) return true;
#endif
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(static_cast<char>(0xD0));
    const __m128i second = _mm_set1_epi8(static_cast<char>(0xB2));
    const __m128i fourthRevised = _mm_set1_epi8(static_cast<char>(0xD1));
    for (; at + 16 + 3 <= text.size(); at += 16) {
        const auto load = [&](std::size_t offset) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at + offset));
        };
        const __m128i fourth = load(3);
        const __m128i candidates = _mm_and_si128(
            _mm_and_si128(_mm_cmpeq_epi8(load(0), first), _mm_cmpeq_epi8(load(1), second)),
            _mm_or_si128(_mm_cmpeq_epi8(fourth, fourthRevised), _mm_cmpeq_epi8(fourth, second)));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(candidates)); mask != 0;
             mask &= mask - 1) {
            if (HasMarkAt(text, at + static_cast<std::size_t>(__builtin_ctz(mask)))) return true;
        }
    }
#endif
    for (; at + 1 < text.size(); ++at) {
        if (text[at] == '\xD0' && text[at + 1] == '\xB2' && HasMarkAt(text, at)) return true;
    }
    return false;
}

}  // namespace cardinex
