/*
 * Detects and converts text encodings through ICU. It finds a byte-order mark, maps a declared
 * label to an ICU name, checks UTF-8 validity, picks among three Cyrillic code pages by counting
 * frequent Russian letters in a decoded sample, and converts bytes to UTF-8. Each call opens its
 * own converters, which a unique_ptr deleter closes, so calls share no converter state.
 * GuessEncoding checks the whole input for UTF-8 before it samples.
 */
#include "source/text_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/error.h"

namespace cardinex {
namespace {

// Enough text to tell the Cyrillic code pages apart, however long the file.
constexpr std::size_t kGuessSample = std::size_t{64} << 10;

// The single-byte encodings of Russian text, in the order preferred on a tie.
constexpr std::array<std::string_view, 3> kCyrillicEncodings = {"windows-1251", "KOI8-R", "IBM866"};

// The lower-case letters that Russian text uses most: о е а и н т с р в л.
constexpr std::u16string_view kFrequentLetters = u"оеаинтсрвл";

// Lets the unique_ptr close the ICU converter on every exit path, including when a later call
// throws.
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
    // These code pages give at most one UTF-16 unit per byte; the extra unit leaves room for ICU's
    // terminating zero.
    std::u16string text(bytes.size() + 1, u'\0');
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()),
                                         static_cast<int32_t>(text.size()), bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &error);
    // On a conversion error the text is empty, so that encoding scores 0 in GuessEncoding.
    text.resize(U_SUCCESS(error) ? static_cast<std::size_t>(length) : 0);
    return text;
}

// Each occurrence counts, so u"он" scores 2.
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

// The WINDOWS standard is tried first so that aliases such as "cp1251" resolve to Windows names;
// the empty standard is the fallback.
std::optional<std::string> EncodingNamed(std::string_view label) {
    UErrorCode error = U_ZERO_ERROR;
    const char* name = ucnv_getCanonicalName(std::string(label).c_str(), "WINDOWS", &error);
    if (U_FAILURE(error) || name == nullptr) {
        // ICU functions do nothing when handed an error that is already set, so it is cleared
        // before the retry.
        error = U_ZERO_ERROR;
        name = ucnv_getCanonicalName(std::string(label).c_str(), "", &error);
    }
    if (U_FAILURE(error) || name == nullptr) return std::nullopt;
    return std::string(name);
}

bool IsUtf8(std::string_view bytes) {
    const auto length = static_cast<int32_t>(bytes.size());
    for (int32_t offset = 0; offset < length;) {
        // Runs of ASCII, the markup of a web page, are passed over eight bytes at a time.
        std::uint64_t eight = 0;
        if (offset + 8 <= length) std::memcpy(&eight, bytes.data() + offset, 8);
        // A zero in every high bit means eight ASCII bytes; memcpy reads them without an aligned
        // load.
        if (offset + 8 <= length && (eight & 0x8080808080808080) == 0) {
            offset += 8;
            continue;
        }
        UChar32 c = 0;
        // Advances offset past one whole character and sets c negative on a malformed sequence.
        U8_NEXT(bytes.data(), offset, length, c);
        if (c < 0) return false;
    }
    return true;
}

std::string GuessEncoding(std::string_view bytes) {
    if (IsUtf8(bytes)) return "UTF-8";
    const std::string_view sample = bytes.substr(0, kGuessSample);
    // A sample with none of the letters stays windows-1251, and the strict comparison keeps the
    // earlier encoding on a tie.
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
    const Converter from = OpenConverter(encoding);
    const Converter to = OpenConverter("UTF-8");
    // A byte takes at most three bytes in UTF-8 (a UTF-16 unit of two bytes as well).
    std::string text(bytes.size() * 3 + 4, '\0');
    char* target = text.data();
    const char* source = bytes.data();
    UErrorCode error = U_ZERO_ERROR;
    // flush and reset are true, so the whole input converts in this one call.
    ucnv_convertEx(to.get(), from.get(), &target, text.data() + text.size(), &source,
                   bytes.data() + bytes.size(), nullptr, nullptr, nullptr, nullptr, true, true,
                   &error);
    if (U_FAILURE(error)) throw Error("the text cannot be read as " + std::string(encoding));
    // Trims the buffer to the bytes ICU wrote, which the target pointer marks.
    text.resize(static_cast<std::size_t>(target - text.data()));
    return text;
}

}  // namespace cardinex
