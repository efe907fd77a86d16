#include "core/content_item.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cardinex {

std::string HeadingLine(const TContentItem& item) {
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

// Every line of a law passes here, in the recognition and in each writer, so the line is read
// once and quickly. Both marks start with "в" (D0 B2), and their fourth bytes differ from
// those of most other words that start so: D1 ("р") and B2 (the second "в"). On x86-64 these
// three bytes are compared 16 positions at a time; the few positions that match are looked at
// whole.
bool IsRevisionNote(std::string_view text) {
    std::size_t at = 0;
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
