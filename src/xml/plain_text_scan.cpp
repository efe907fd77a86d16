#include "xml/plain_text_scan.h"

#include "core/quick_scans.h"

#if defined(CARDINEX_SSE2_SCANS)
#include <emmintrin.h>
#endif

namespace cardinex::xml {

// Nearly all of a law's text is Cyrillic letters, spaces and punctuation, so nearly every step
// passes whole. Bytes compare as signed here: 0x80 to 0xBF (continuations) are -128 to -65, the
// leads of two-byte sequences 0xC2 to 0xDF are -62 to -33.
std::size_t PlainTextPrefix(std::string_view text, bool inAttribute) {
    std::size_t done = 0;
#if defined(CARDINEX_SSE2_SCANS)
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i less = _mm_set1_epi8('<');
    const __m128i greater = _mm_set1_epi8('>');
    const __m128i quote = _mm_set1_epi8(inAttribute ? '"' : '&');
    const __m128i belowLeads = _mm_set1_epi8(static_cast<char>(0xC1));
    const __m128i aboveLeads = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i aboveContinuations = _mm_set1_epi8(static_cast<char>(0xC0));
    while (text.size() - done >= kPlainTextStep) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + done));
        const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        // Signed, every byte from 0x80 up is below 0x20: only ASCII counts as a control.
        const unsigned controls =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, space))) & ~high;
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, ampersand), _mm_cmpeq_epi8(bytes, less)),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, greater), _mm_cmpeq_epi8(bytes, quote)));
        const unsigned continuations =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, aboveContinuations)));
        const unsigned leads = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpgt_epi8(bytes, belowLeads), _mm_cmplt_epi8(bytes, aboveLeads))));
        // Anything high that is neither: 0xC0, 0xC1, and the leads of longer sequences.
        const unsigned others = high & ~continuations & ~leads;
        const unsigned unpaired = (continuations ^ (leads << 1)) & 0xFFFFu;
        if ((controls | static_cast<unsigned>(_mm_movemask_epi8(special)) | others | unpaired) !=
            0) {
            break;
        }
        // A lead in the last byte has its continuation in the next step.
        done += (leads & 0x8000u) != 0 ? kPlainTextStep - 1 : kPlainTextStep;
    }
#else
    static_cast<void>(text);
    static_cast<void>(inAttribute);
#endif
    return done;
}

}  // namespace cardinex::xml
