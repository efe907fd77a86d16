#include "source/encodings/text_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/error.h"

namespace cardinex {
namespace {

// Enough text to tell the Cyrillic code pages apart, or text from binary data, however long the
// file.
constexpr std::size_t kGuessSample = std::size_t{64} << 10;

// The control characters that texts hold: tab, line feed, vertical tab, form feed, carriage
// return, and the end-of-file mark of old DOS texts. Of the others, a text has at most one in
// this many bytes; binary data has about one in eight.
constexpr std::string_view kTextControls = "\t\n\v\f\r\x1a";
constexpr std::size_t kBytesPerStrayControl = 100;

// Decoded UTF-8 is passed on in pieces of this size.
constexpr std::size_t kDecodedPiece = std::size_t{16} << 10;

// The single-byte encodings of Russian text, in the order preferred on a tie.
constexpr std::array<std::string_view, 3> kCyrillicEncodings = {"windows-1251", "KOI8-R", "IBM866"};

// The lower-case letters that Russian text uses most: о е а и н т с р в л.
constexpr std::u16string_view kFrequentLetters = u"оеаинтсрвл";

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter(std::string_view encoding) {
    UErrorCode error = U_ZERO_ERROR;
    Converter converter(ucnv_open(std::string(encoding).c_str(), &error));
    if (U_FAILURE(error)) throw Error("no converter for the encoding " + std::string(encoding));
    return converter;
}

std::u16string ToUtf16(std::string_view bytes, std::string_view encoding) {
    const Converter converter = OpenConverter(encoding);
    std::u16string text(bytes.size() + 1, u'\0');
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()),
                                         static_cast<int32_t>(text.size()), bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &error);
    text.resize(U_SUCCESS(error) ? static_cast<std::size_t>(length) : 0);
    return text;
}

// Well-formed UTF-8 sequences of two bytes or more, and malformed sequences.
struct Utf8Sequences {
    std::size_t multiByte = 0;
    std::size_t malformed = 0;
};

Utf8Sequences CountUtf8Sequences(std::string_view bytes) {
    Utf8Sequences sequences;
    const auto length = static_cast<int32_t>(bytes.size());
    for (int32_t offset = 0; offset < length;) {
        const int32_t start = offset;
        UChar32 c = 0;
        U8_NEXT(bytes.data(), offset, length, c);
        if (c < 0) {
            ++sequences.malformed;
        } else if (offset - start > 1) {
            ++sequences.multiByte;
        }
    }
    return sequences;
}

std::size_t RussianScore(std::u16string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char16_t c) {
        return kFrequentLetters.find(c) != std::u16string_view::npos;
    }));
}

}  // namespace

std::optional<ByteOrderMark> ByteOrderMarkOf(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return ByteOrderMark{"UTF-8", 3};
    if (bytes.starts_with("\xFF\xFE")) return ByteOrderMark{"UTF-16LE", 2};
    if (bytes.starts_with("\xFE\xFF")) return ByteOrderMark{"UTF-16BE", 2};
    return std::nullopt;
}

std::optional<std::string> EncodingNamed(std::string_view label) {
    UErrorCode error = U_ZERO_ERROR;
    const char* name = ucnv_getCanonicalName(std::string(label).c_str(), "WINDOWS", &error);
    if (U_FAILURE(error) || name == nullptr) {
        error = U_ZERO_ERROR;
        name = ucnv_getCanonicalName(std::string(label).c_str(), "", &error);
    }
    if (U_FAILURE(error) || name == nullptr) return std::nullopt;
    return std::string(name);
}

bool IsUtf8(std::string_view bytes) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    // Two-byte characters, four to eight bytes: each lead byte 110xxxxx, each continuation byte
    // 10xxxxxx (read little-endian, the first byte lowest).
    constexpr std::uint64_t kPairMask = 0xC0E0C0E0C0E0C0E0;
    constexpr std::uint64_t kPairBits = 0x80C080C080C080C0;
    // The bits of each lead byte that C0 and C1 (overlong forms of ASCII) lack; added to FE
    // they carry into the next bit when any is set.
    constexpr std::uint64_t kLeadValue = 0x001E001E001E001E;
    constexpr std::uint64_t kLeadCarry = 0x00FE00FE00FE00FE;
    constexpr std::uint64_t kCarryBits = 0x0100010001000100;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // ASCII, most of most texts, and Cyrillic letters, as many as lead eight bytes at once.
        if (std::endian::native == std::endian::little && at + 8 <= bytes.size()) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, bytes.data() + at, sizeof eight);
            const std::uint64_t high = eight & kHighBits;
            if (const int ascii = std::countr_zero(high) / 8; ascii > 0) {
                at += static_cast<std::size_t>(ascii);
                continue;
            }
            const std::uint64_t wrong = ((eight & kPairMask) ^ kPairBits) |
                                        (~((eight & kLeadValue) + kLeadCarry) & kCarryBits);
            if (const int pairs = std::countr_zero(wrong) / 16; pairs > 0) {
                at += 2 * static_cast<std::size_t>(pairs);
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF && at + 1 < bytes.size() &&
            (static_cast<unsigned char>(bytes[at + 1]) & 0xC0) == 0x80) {
            at += 2;
            continue;
        }
        // A character takes four bytes at most; ICU counts in 32 bits, which a text of
        // gigabytes would pass.
        const std::string_view character = bytes.substr(at, U8_MAX_LENGTH);
        int32_t length = 0;
        UChar32 c = 0;
        U8_NEXT(character.data(), length, static_cast<int32_t>(character.size()), c);
        if (c < 0) return false;
        at += static_cast<std::size_t>(length);
    }
    return true;
}

bool LooksLikeText(std::string_view bytes) {
    if (ByteOrderMarkOf(bytes)) return true;
    const std::string_view sample = bytes.substr(0, kGuessSample);
    std::size_t strayControls = 0;
    for (const char c : sample) {
        if (c == '\0') return false;
        if (static_cast<unsigned char>(c) < 0x20 &&
            kTextControls.find(c) == std::string_view::npos) {
            ++strayControls;
        }
    }
    return strayControls * kBytesPerStrayControl <= sample.size();
}

std::string GuessEncoding(std::string_view bytes) {
    if (IsUtf8(bytes)) return "UTF-8";
    const std::string_view sample = bytes.substr(0, kGuessSample);
    const Utf8Sequences sequences = CountUtf8Sequences(sample);
    if (sequences.multiByte > sequences.malformed) return "UTF-8";
    std::string_view best = kCyrillicEncodings.front();
    std::size_t bestScore = 0;
    for (const std::string_view encoding : kCyrillicEncodings) {
        const std::size_t score = RussianScore(ToUtf16(sample, encoding));
        if (score > bestScore) {
            best = encoding;
            bestScore = score;
        }
    }
    return std::string(best);
}

std::string DecodeToUtf8(std::string_view bytes, std::string_view encoding) {
    std::string text;
    text.reserve(bytes.size());
    Utf8Decoder(encoding).Append(bytes, true, text);
    return text;
}

struct Utf8Decoder::State {
    std::string encoding;
    Converter from;
    Converter to;
    // ICU converts through UTF-16; what one piece leaves there is carried to the next.
    std::array<UChar, 1024> pivot{};
    UChar* pivotSource = pivot.data();
    UChar* pivotTarget = pivot.data();
    bool started = false;
};

Utf8Decoder::Utf8Decoder(std::string_view encoding)
    : state_(new State{std::string(encoding), OpenConverter(encoding), OpenConverter("UTF-8")}) {}

Utf8Decoder::~Utf8Decoder() = default;

void Utf8Decoder::Append(std::string_view bytes, bool last, std::string& out) {
    State& state = *state_;
    const char* source = bytes.data();
    const char* const sourceEnd = bytes.data() + bytes.size();
    // Through a buffer of its own, so that `out` grows only by what is written: a caller may
    // have reserved room for the longest UTF-8 the text can give, which then never all takes
    // memory.
    std::array<char, kDecodedPiece> piece;
    for (;;) {
        char* target = piece.data();
        UErrorCode error = U_ZERO_ERROR;
        ucnv_convertEx(state.to.get(), state.from.get(), &target, piece.data() + piece.size(),
                       &source, sourceEnd, state.pivot.data(), &state.pivotSource,
                       &state.pivotTarget, state.pivot.data() + state.pivot.size(), !state.started,
                       last, &error);
        state.started = true;
        out.append(piece.data(), static_cast<std::size_t>(target - piece.data()));
        if (error == U_BUFFER_OVERFLOW_ERROR) continue;
        if (U_FAILURE(error)) throw Error("the text cannot be read as " + state.encoding);
        return;
    }
}

}  // namespace cardinex
