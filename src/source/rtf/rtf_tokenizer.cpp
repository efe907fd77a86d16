#include "source/rtf/rtf_tokenizer.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/quick_scans.h"

#if defined(CARDINEX_SSE2_SCANS)
#include <emmintrin.h>
#endif

namespace cardinex {
namespace {

constexpr std::array<bool, 256> MakeTextStops() {
    std::array<bool, 256> stops{};
    for (const char c : {'\\', '{', '}', '\r', '\n'}) stops[static_cast<unsigned char>(c)] = true;
    return stops;
}

constexpr std::array<bool, 256> kTextStops = MakeTextStops();

// The position of the first byte at or after `from` that ends a run of text, or the input's
// size. Runs of text are most of a document, so with SSE2 they are scanned 16 bytes at a time.
std::size_t FindTextStop(std::string_view input, std::size_t from) {
#if defined(CARDINEX_SSE2_SCANS)
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    while (from + 16 <= input.size()) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(input.data() + from));
        const __m128i stops = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, backslash), _mm_cmpeq_epi8(bytes, open)),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, close),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn),
                                      _mm_cmpeq_epi8(bytes, lineFeed))));
        const int mask = _mm_movemask_epi8(stops);
        if (mask != 0) return from + static_cast<std::size_t>(__builtin_ctz(mask));
        from += 16;
    }
#endif
    while (from < input.size() && !kTextStops[static_cast<unsigned char>(input[from])]) ++from;
    return from;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

RtfToken TokenOf(RtfTokenKind kind) {
    RtfToken token;
    token.Kind = kind;
    return token;
}

constexpr std::array<std::int8_t, 256> MakeHexValues() {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int digit = 0; digit < 10; ++digit) values['0' + digit] = static_cast<std::int8_t>(digit);
    for (int digit = 0; digit < 6; ++digit) {
        values['a' + digit] = static_cast<std::int8_t>(10 + digit);
        values['A' + digit] = static_cast<std::int8_t>(10 + digit);
    }
    return values;
}

constexpr std::array<std::int8_t, 256> kHexValues = MakeHexValues();

int HexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

}  // namespace

RtfToken RtfTokenizer::Next() {
    while (pos_ < input_.size()) {
        const char c = input_[pos_];
        switch (c) {
            case '\r':
            case '\n':
                ++pos_;
                continue;
            case '{':
                ++pos_;
                return TokenOf(RtfTokenKind::tkGroupOpen);
            case '}':
                ++pos_;
                return TokenOf(RtfTokenKind::tkGroupClose);
            case '\\':
                if (IsEscapeAt(pos_)) return ReadText();
                return ReadControl();
            default:
                return ReadText();
        }
    }
    return TokenOf(RtfTokenKind::tkEnd);
}

// Text bytes, whether written as they are or as \'hh escapes (office suites write every
// non-ASCII letter as one), make one token, line ends among them dropped: the document state
// sees the same bytes as from several tokens, in fewer calls. Text without escapes, most of a
// document written in its code page, is a view of the input up to its next line end; text with
// escapes is gathered.
RtfToken RtfTokenizer::ReadText() {
    // A run ends after about a megabyte all the same, so that the reading of a file of one long
    // run still passes through it in steps, and its bytes can be freed behind it.
    constexpr std::size_t kLongestRun = std::size_t{1} << 20;
    RtfToken token = TokenOf(RtfTokenKind::tkText);
    const std::size_t start = pos_;
    if (!IsEscapeAt(pos_)) {
        pos_ =
            FindTextStop(input_.substr(0, std::min(input_.size(), start + kLongestRun)), pos_ + 1);
        if (!IsEscapeAt(pos_)) {
            token.Text = input_.substr(start, pos_ - start);
            return token;
        }
    }
    textBytes_.assign(input_.substr(start, pos_ - start));
    while (pos_ < input_.size() && textBytes_.size() < kLongestRun) {
        const char c = input_[pos_];
        if (c == '\r' || c == '\n') {
            ++pos_;
        } else if (c == '\\') {
            if (!IsEscapeAt(pos_)) break;
            ReadEscapes();
        } else if (c == '{' || c == '}') {
            break;
        } else {
            const std::size_t from = pos_;
            pos_ = FindTextStop(input_, pos_ + 1);
            textBytes_.append(input_.substr(from, pos_ - from));
        }
    }
    token.Text = textBytes_;
    return token;
}

// Reads a run of \'hh escapes at pos_ into textBytes_. Two hex digits make a byte; a
// malformed escape, or one cut short by the end of the input, gives what its digits give and
// ends the run. Every call moves past at least one escape, so a caller's loop always ends.
void RtfTokenizer::ReadEscapes() {
    // The position is kept in a local and the bytes written through a pointer: stores through
    // members and into the string would be reloaded after every byte, as chars may alias them.
    const char* const input = input_.data();
    const std::size_t size = input_.size();
    std::size_t pos = pos_;
    constexpr std::size_t kMostAtOnce = 64;  // escapes at a time: the string is zero-filled first
    const std::size_t start = textBytes_.size();
    textBytes_.resize(start + std::min(kMostAtOnce, (size - pos) / 4));
    char* const begin = textBytes_.data() + start;
    char* const end = textBytes_.data() + textBytes_.size();
    char* out = begin;
    while (out != end && input[pos] == '\\' && input[pos + 1] == '\'') {
        const int high = HexValue(input[pos + 2]);
        const int low = HexValue(input[pos + 3]);
        if (high < 0 || low < 0) break;
        *out++ = static_cast<char>(high * 16 + low);
        pos += 4;
    }
    textBytes_.resize(start + static_cast<std::size_t>(out - begin));
    pos_ = pos;
    // The batch holds only whole four-byte escapes: one within the last three bytes of the
    // input is left to the byte-by-byte reading below, or the batch would be empty for ever.
    const bool batchFull = out == end && out != begin;
    if (batchFull || !IsEscapeAt(pos_)) return;
    pos_ += 2;
    int value = 0;
    int digits = 0;
    while (digits < 2 && pos_ < input_.size() && HexValue(input_[pos_]) >= 0) {
        value = value * 16 + HexValue(input_[pos_++]);
        ++digits;
    }
    if (digits > 0) textBytes_ += static_cast<char>(value);
}

RtfToken RtfTokenizer::ReadControl() {
    ++pos_;  // the backslash
    if (pos_ >= input_.size()) return TokenOf(RtfTokenKind::tkEnd);
    const char first = input_[pos_];
    RtfToken token = TokenOf(RtfTokenKind::tkControlWord);

    if (!IsLetter(first)) {
        ++pos_;
        // A backslash before a line end is the old spelling of \par.
        token.Text =
            (first == '\r' || first == '\n') ? std::string_view("par") : input_.substr(pos_ - 1, 1);
        token.Word = &FindControlWord(token.Text);
        return token;
    }

    const std::size_t start = pos_;
    std::size_t end = start;  // a local: a store to pos_ would be reloaded after every letter
    while (end < input_.size() && IsLetter(input_[end])) ++end;
    pos_ = end;
    token.Text = input_.substr(start, pos_ - start);
    token.Word = &FindControlWord(token.Text);

    bool negative = false;
    if (pos_ + 1 < input_.size() && input_[pos_] == '-' && IsDigit(input_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < input_.size() && IsDigit(input_[pos_])) {
        constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
        std::int64_t value = 0;
        std::size_t end = pos_;
        while (end < input_.size() && IsDigit(input_[end])) {
            value = std::min(kLimit + 1, value * 10 + (input_[end++] - '0'));
        }
        pos_ = end;
        if (negative) value = -value;
        token.HasParam = true;
        token.Param = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), kLimit));
    }
    if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;

    if (token.Word->Word == RtfWord::rwBin) {
        const std::size_t want = token.Param > 0 ? static_cast<std::size_t>(token.Param) : 0;
        const std::size_t length = std::min(want, input_.size() - pos_);
        token.Kind = RtfTokenKind::tkBinary;
        token.Text = input_.substr(pos_, length);
        pos_ += length;
    }
    return token;
}

}  // namespace cardinex
