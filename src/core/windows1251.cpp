/*
 * Converts between Windows-1251 bytes and UTF-8 through ICU. Decoding raises no error. Encoding
 * first decodes the UTF-8 strictly, so malformed input raises an Error. It then runs an ICU
 * converter opened for that call. The converter's from-Unicode callback either writes an
 * unmappable character as an XML decimal character reference or stops the conversion with an
 * Error.
 */
#include "core/windows1251.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <memory>

#include "core/error.h"

namespace cardinex {
namespace {

// A unique_ptr deleter, so the converter is closed on every exit, a thrown Error included.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr OpenWindows1251() {
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open("windows-1251", &status));
    if (U_FAILURE(status)) {
        throw Error(std::string("cannot open the Windows-1251 converter: ") + u_errorName(status));
    }
    return converter;
}

icu::UnicodeString StrictUtf8ToUnicode(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // A pre-flight call with no buffer, made only to learn the UTF-16 length.
    // U_BUFFER_OVERFLOW_ERROR is its expected result, not a failure.
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        throw Error("text is not valid UTF-8");
    }
    icu::UnicodeString result;
    status = U_ZERO_ERROR;
    u_strFromUTF8(result.getBuffer(length), length, &length, text.data(),
                  static_cast<int32_t>(text.size()), &status);
    // On failure the buffer is released with zero length, so the string holds no partial text.
    result.releaseBuffer(U_SUCCESS(status) ? length : 0);
    if (U_FAILURE(status)) throw Error("text is not valid UTF-8");
    return result;
}

}  // namespace

std::string Windows1251ToUtf8(std::string_view bytes) {
    // Every byte value has a character in Windows-1251 except 0x98, which ICU maps to U+FFFD.
    const icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), "windows-1251");
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::string Utf8ToWindows1251(std::string_view text, TUnmappable unmappable) {
    const icu::UnicodeString unicode = StrictUtf8ToUnicode(text);
    ConverterPtr converter = OpenWindows1251();
    UErrorCode status = U_ZERO_ERROR;
    if (unmappable == TUnmappable::umXmlCharRef) {
        ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_ESCAPE, UCNV_ESCAPE_XML_DEC,
                              nullptr, nullptr, &status);
    } else {
        ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                              &status);
    }
    // A first guess at the size. Most UTF-16 units become one byte, and the slack leaves room for
    // some character references.
    std::string result(static_cast<std::size_t>(unicode.length()) * 2 + 16, '\0');
    for (;;) {
        status = U_ZERO_ERROR;
        const int32_t written =
            ucnv_fromUChars(converter.get(), result.data(), static_cast<int32_t>(result.size()),
                            unicode.getBuffer(), unicode.length(), &status);
        // On overflow ICU returns the size it needs. The buffer grows to that size, and the
        // converter is reset so that the retry starts from a clean state.
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            result.resize(static_cast<std::size_t>(written));
            ucnv_reset(converter.get());
            continue;
        }
        if (U_FAILURE(status)) {
            throw Error("text holds a character that Windows-1251 cannot represent");
        }
        // Cut back to the bytes actually written.
        result.resize(static_cast<std::size_t>(written));
        return result;
    }
}

}  // namespace cardinex
